#pragma once
// References that read as none once their target is gone.
//
// Scene objects and components are owned by the scene hierarchy. Everything
// else holds them through Ref<T>: a Ref shares a small life token with its
// target, and the target's destructor marks the token dead, so a Ref to a
// removed object or component reads as none from then on. A Ref is never
// dangling; there is no way to get a raw pointer that outlives a frame
// without going through Get().

#include <cassert>
#include <memory>
#include <type_traits>

namespace vx {

struct LifeToken {
    bool alive = true;
};

/// Base of everything a Ref can point at.
class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { token_->alive = false; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->Token();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it has been removed.
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a Ref whose target is gone");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { token_.reset(), ptr_ = nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

} // namespace vx
