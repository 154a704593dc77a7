/*
 * Reads an authored event from JSON, links it to live components and calls them. Reading stores
 * the two strings of each pair and defers the look-up of the object. When the file's reference
 * scope is resolved, Resolve fills in the target and method of the stored call. Invoke needs both,
 * so an event fired before that step does nothing.
 */
#include "engine/assets/AuthoredEvent.h"

namespace vx {

namespace {

/// The first component of `o` whose class declares `operation` as one without an argument.
std::string Resolve(SceneObject& o, EventCall& call) {
    bool needsArgument = false;
    for (const auto& c : o.Components()) {
        const MethodInfo* m = c->Type().FindMethod(call.operation);
        if (!m) continue;
        // A match that has no plain `call` does not end the search, since a later component may
        // declare the same name without an argument. The flag only chooses the more exact error.
        if (!m->call) {
            needsArgument = true;
            continue;
        }
        call.target = Ref<Component>(c.get());
        call.method = m;
        return {};
    }
    if (needsArgument) return "the operation \"" + call.operation + "\" of \"" + o.PathName() + "\" needs an argument";
    return "no component of \"" + o.PathName() + "\" has an operation \"" + call.operation + "\"";
}

} // namespace

void AuthoredEvent::Invoke() const {
    // A copy: an operation may remove the object that holds this event.
    const std::vector<EventCall> due = calls;
    // Get() is asked just before each call, so a component removed by an earlier operation of the
    // same event is skipped.
    for (const EventCall& call : due)
        if (Component* c = call.target.Get(); c && call.method) call.method->call(*c);
}

void FieldCodec<AuthoredEvent>::Read(const Json& j, AuthoredEvent& v, const FieldReader& r) {
    if (!j.is_array())
        return r.Error("expected an array of {\"object\", \"operation\"} pairs, found " + DescribeJson(j));
    // Sized first: the deferred look-ups keep the addresses of the elements.
    v.calls.assign(j.size(), EventCall{});
    for (std::size_t i = 0; i < j.size(); ++i) {
        const FieldReader at = r.Sub("[" + std::to_string(i) + "]");
        const Json& pair = j[i];
        // A rejected pair keeps its default EventCall, whose null method makes Invoke pass over
        // it, and the pairs after it are still read.
        if (!pair.is_object()) {
            at.Error("expected {\"object\", \"operation\"}, found " + DescribeJson(pair));
            continue;
        }
        for (const auto& [key, value] : pair.items())
            if (key != "object" && key != "operation") at.Error("unknown key \"" + key + "\"");
        const auto object = pair.find("object");
        const auto operation = pair.find("operation");
        if (object == pair.end() || !object->is_string()) {
            at.Error("\"object\" must be the path of an object of this file");
            continue;
        }
        if (operation == pair.end() || !operation->is_string() || operation->get<std::string>().empty()) {
            at.Error("\"operation\" must name an operation");
            continue;
        }
        // The deferred look-up writes through this pointer, so `calls` must not be resized or
        // destroyed until the scope has been resolved.
        EventCall* call = &v.calls[i];
        call->object = object->get<std::string>();
        call->operation = operation->get<std::string>();
        at.Defer(call->object, [call](SceneObject& o) { return Resolve(o, *call); });
    }
}

Json FieldCodec<AuthoredEvent>::Write(const AuthoredEvent& v, const FieldWriter& w) {
    Json out = Json::array();
    for (const EventCall& call : v.calls) {
        const Component* c = call.target.Get();
        // A live target is written with its present path, which follows a rename since loading.
        // Without one, the path as read is kept.
        out.push_back({{"object", c ? w.PathOf(&c->Object()) : call.object}, {"operation", call.operation}});
    }
    return out;
}

} // namespace vx
