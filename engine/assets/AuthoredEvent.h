#pragma once
// An event set in a scene or template file: a list of (object, operation)
// pairs, invoked together, in the order written.
//
//   "function": [ { "object": "Canvas/Chamber", "operation": "ShowView" },
//                 { "object": "Canvas/Music", "operation": "StartMusic" } ]
//
// Each pair is resolved while its file loads: the object by its path in the
// same file, the operation by name among the operations the object's
// components declare (their Describe table; the first component that declares
// it takes the call). An unknown object, an operation none of its components
// declares or one that needs an argument is an error of the file that names
// the place, so a scene never fails at the moment its event fires. A target
// removed by then is skipped.

#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"

namespace vx {

struct EventCall {
    std::string object, operation; // as written
    Ref<Component> target;
    const MethodInfo* method = nullptr;
};

class AuthoredEvent {
public:
    std::vector<EventCall> calls;

    /// Calls every operation whose component still exists, in order.
    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

template <> struct FieldCodec<AuthoredEvent> {
    static void Read(const Json& j, AuthoredEvent& v, const FieldReader& r);
    static Json Write(const AuthoredEvent& v, const FieldWriter& w);
};

} // namespace vx
