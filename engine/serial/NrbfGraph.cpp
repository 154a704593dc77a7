/*
 * Stores the objects of a graph in one vector and finds them by id through a map of positions.
 * Each way of adding an object ends in Add, which refuses an id of 0 or one already taken. The
 * building calls draw fresh ids from NextId, so their Add does not collide.
 */
#include "engine/serial/NrbfGraph.h"

namespace vx::nrbf {

int ClassLayout::MemberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

// AddClass does not compare the number of values with the layout, so the index is checked against
// both before use.
const Value* Object::Member(std::string_view member) const {
    if (kind != Kind::CLASS || !layout) return nullptr;
    int i = layout->MemberIndex(member);
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(i)];
}

bool Graph::Add(Object object) {
    if (object.id == 0 || index_.count(object.id)) return false;
    if (object.id > lastId_) lastId_ = object.id;
    index_.emplace(object.id, objects_.size());
    objects_.push_back(std::move(object));
    return true;
}

// The pointer leads into the objects_ vector, so a later Add may move the object away from under
// it.
const Object* Graph::Find(std::int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

// Only strings added here are shared; one that came in through Add is not in strings_ and would be
// stored again.
std::int32_t Graph::AddString(std::string_view text) {
    std::string key(text);
    if (auto it = strings_.find(key); it != strings_.end()) return it->second;
    Object s;
    s.kind = Object::Kind::STRING;
    s.id = NextId();
    s.text = key;
    std::int32_t id = s.id;
    Add(std::move(s));
    strings_.emplace(std::move(key), id);
    return id;
}

std::int32_t Graph::AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values) {
    Object o;
    o.kind = Object::Kind::CLASS;
    o.id = NextId();
    o.layout = std::move(layout);
    o.values = std::move(values);
    std::int32_t id = o.id;
    Add(std::move(o));
    return id;
}

std::int32_t Graph::AddArray(MemberType elementType, std::vector<Value> elements) {
    Object o;
    o.kind = Object::Kind::ARRAY;
    o.id = NextId();
    o.elementType = std::move(elementType);
    o.values = std::move(elements);
    std::int32_t id = o.id;
    Add(std::move(o));
    return id;
}

const std::string* StringOf(const Graph& graph, const Value& value) {
    if (!value.IsReference()) return nullptr;
    const Object* o = graph.Find(value.id);
    return o && o->kind == Object::Kind::STRING ? &o->text : nullptr;
}

} // namespace vx::nrbf
