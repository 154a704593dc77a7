#pragma once
// An MS-NRBF object graph as plain data: objects (class instances, arrays,
// strings) by id, and the values they hold. The reader builds one from a file
// and the writer writes one; neither creates anything but these records, so a
// file can never make the program construct objects of its choosing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/NrbfTypes.h"

namespace vx::nrbf {

/// One member value or array element: null, a primitive, or a reference to an
/// object of the graph (strings are objects too).
struct Value {
    enum class Kind : std::uint8_t { NULL_VALUE, PRIMITIVE, REFERENCE };
    Kind kind = Kind::NULL_VALUE;
    PrimitiveType primitive = PrimitiveType::NONE;
    std::int64_t integer = 0; // booleans, integers, chars (code point), ticks
    double real = 0;          // SINGLE and DOUBLE
    std::int32_t id = 0;      // REFERENCE

    static Value Null() { return {}; }
    static Value Bool(bool b) { return {Kind::PRIMITIVE, PrimitiveType::BOOLEAN, b ? 1 : 0, 0, 0}; }
    static Value Int32(std::int32_t i) { return {Kind::PRIMITIVE, PrimitiveType::INT32, i, 0, 0}; }
    static Value Single(float f) { return {Kind::PRIMITIVE, PrimitiveType::SINGLE, 0, f, 0}; }
    static Value Reference(std::int32_t target) {
        return {Kind::REFERENCE, PrimitiveType::NONE, 0, 0, target};
    }

    bool IsNull() const { return kind == Kind::NULL_VALUE; }
    bool Is(PrimitiveType p) const { return kind == Kind::PRIMITIVE && primitive == p; }
    bool IsReference() const { return kind == Kind::REFERENCE; }
};

/// A class as its metadata record describes it; shared by all its objects.
struct ClassLayout {
    std::string name;
    std::string libraryName; // empty for system classes
    bool systemClass = false;
    bool hasTypes = true; // false for the records written without member types
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes; // empty when !hasTypes

    /// Index of the member of that name, or -1.
    int MemberIndex(std::string_view member) const;
};

struct Object {
    enum class Kind : std::uint8_t { CLASS, ARRAY, STRING };
    Kind kind = Kind::CLASS;
    std::int32_t id = 0;
    std::size_t offset = 0;                    // where its record starts in the file (reader only)
    std::shared_ptr<const ClassLayout> layout; // CLASS
    MemberType elementType;                    // ARRAY
    std::vector<Value> values;                 // CLASS: members in layout order; ARRAY: elements
    std::string text;                          // STRING

    /// The member of that name, or nullptr (classes only).
    const Value* Member(std::string_view member) const;
};

class Graph {
public:
    std::int32_t rootId = 0;

    /// Adds an object under its id; false when the id is 0 or already taken.
    bool Add(Object object);
    const Object* Find(std::int32_t id) const;
    const std::vector<Object>& Objects() const { return objects_; }
    std::vector<Object>& Objects() { return objects_; }
    std::size_t Size() const { return objects_.size(); }

    // Building a graph to write.
    /// A new id, above every id used so far.
    std::int32_t NextId() { return ++lastId_; }
    /// The id of a string object with that text, added on first use (equal texts share one object).
    std::int32_t AddString(std::string_view text);
    /// Adds a class instance; its member values follow the layout's order.
    std::int32_t AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values);
    std::int32_t AddArray(MemberType elementType, std::vector<Value> elements);

private:
    std::vector<Object> objects_;
    std::unordered_map<std::int32_t, std::size_t> index_;
    std::unordered_map<std::string, std::int32_t> strings_;
    std::int32_t lastId_ = 0;
};

/// The string of a value that refers to a string object, or nullptr (also for null).
const std::string* StringOf(const Graph& graph, const Value& value);

} // namespace vx::nrbf
