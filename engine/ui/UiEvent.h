#pragma once
// The listeners of a control's event (a button's click, a toggle's or a
// slider's value change). Listeners are added in code; one added with an owner
// is skipped once that owner is gone, so a control never calls into a removed
// component. Listeners run in the order they were added; a listener may add or
// remove listeners, which takes effect from the next time the event fires.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace vx {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back({std::move(listener), nullptr, false}); }
    /// A listener that lives only as long as `owner` (a component or object).
    void AddListener(const Trackable& owner, Listener listener) {
        listeners_.push_back({std::move(listener), owner.Token(), true});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> now = listeners_;
        for (const Entry& e : now) {
            if (e.owned && !(e.owner && e.owner->alive)) continue;
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        std::shared_ptr<LifeToken> owner;
        bool owned;
    };
    std::vector<Entry> listeners_;
};

} // namespace vx
