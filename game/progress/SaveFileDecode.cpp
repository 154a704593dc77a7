// Reading a save graph: the root must be a "SaveObject", its four lists must
// be lists, and their elements records of the expected classes with members
// of the expected kinds. Members are found by name, so their order and any
// extra members do not matter; null elements are skipped.

#include "engine/serial/NrbfReader.h"
#include "game/progress/SaveFile.h"

namespace vx {
namespace {

using namespace nrbf;

// Walks a parsed graph and copies the records out. Each step returns false on failure after noting
// the reason in error, so callers only pass the false on.
class SaveGraphReader {
public:
    explicit SaveGraphReader(const Graph& g) : g_(g) {}
    std::string error;

    // Stops at the first list that fails, which can leave out partly filled; Decode therefore
    // passes a temporary object.
    bool Read(SaveObject& out) {
        const Object* root = g_.Find(g_.rootId);
        if (!IsClass(root, "SaveObject", "the root")) return false;
        return Levels(*root, out.levels) && Answers(*root, out.answers) && Options(*root, out.options) &&
               Flags(*root, out.flags);
    }

private:
    // Keeps only the first message, which is the closest to the cause. With an object the text
    // reads like "object 7 (offset 120): ..."; without one, as when a reference leads nowhere, it
    // has no place in front. Returning false lets checks end in a single return statement.
    bool Fail(const Object* at, const std::string& what) {
        if (error.empty())
            error =
                (at ? "object " + std::to_string(at->id) + " (offset " + std::to_string(at->offset) + "): "
                    : "") +
                what;
        return false;
    }

    // Takes null as a plain mismatch, so callers can pass the result of Find directly. The kind is
    // tested before the layout is read, and the message tests the layout again because an object
    // of another kind may get there.
    bool IsClass(const Object* o, const char* name, const std::string& what) {
        if (!o || o->kind != Object::Kind::CLASS || o->layout->name != name)
            return Fail(o, what + " is not a " + name + (o && o->layout ? " but a " + o->layout->name : ""));
        return true;
    }

    // Reports a missing member itself, so the typed readers below just return false on null.
    const Value* Member(const Object& o, const char* name) {
        const Value* v = o.Member(name);
        if (!v) Fail(&o, o.layout->name + " has no member \"" + name + "\"");
        return v;
    }

    bool String(const Object& o, const char* name, std::string& out) {
        const Value* v = Member(o, name);
        if (!v) return false;
        const std::string* s = StringOf(g_, *v);
        if (!s) return Fail(&o, o.layout->name + "." + name + " is not a string");
        out = *s;
        return true;
    }

    bool Bool(const Object& o, const char* name, bool& out) {
        const Value* v = Member(o, name);
        if (!v) return false;
        if (!v->Is(PrimitiveType::BOOLEAN))
            return Fail(&o, o.layout->name + "." + name + " is not a boolean");
        out = v->integer != 0;
        return true;
    }

    // Accepts a double as well as a single and narrows it to float.
    bool Float(const Object& o, const char* name, float& out) {
        const Value* v = Member(o, name);
        if (!v) return false;
        if (!v->Is(PrimitiveType::SINGLE) && !v->Is(PrimitiveType::DOUBLE))
            return Fail(&o, o.layout->name + "." + name + " is not a number");
        out = static_cast<float>(v->real);
        return true;
    }

    // The elements [0, _size) of the list in member `name`; a null list is empty.
    bool Items(const Object& root, const char* name, std::vector<const Value*>& out) {
        // The pointers put in out refer to values inside the graph and are valid only as long as
        // it is.
        const Value* v = Member(root, name);
        if (!v) return false;
        if (v->IsNull()) return true;
        const Object* list = v->IsReference() ? g_.Find(v->id) : nullptr;
        std::string what = std::string("SaveObject.") + name;
        // The list's own type name is not compared; having the three members is enough. _version
        // must exist, but its value is not used.
        if (!list || list->kind != Object::Kind::CLASS || !list->Member("_items") || !list->Member("_size") ||
            !list->Member("_version"))
            return Fail(list ? list : &root, what + " is not a list (members _items, _size and _version)");
        const Value& size = *list->Member("_size");
        if (!size.Is(PrimitiveType::INT32)) return Fail(list, what + "._size is not an int");
        const Value& items = *list->Member("_items");
        const Object* array = items.IsReference() ? g_.Find(items.id) : nullptr;
        // Anything that is not an array counts as length 0. A null _items gets past the next check
        // and is then accepted only with _size 0.
        std::size_t length = array && array->kind == Object::Kind::ARRAY ? array->values.size() : 0;
        if (!items.IsNull() && !(array && array->kind == Object::Kind::ARRAY))
            return Fail(list, what + "._items is not an array");
        // The negative test comes first, so the cast to unsigned only sees values from 0 up. With
        // eight slots, _size 5 passes and 9 fails.
        if (size.integer < 0 || static_cast<std::uint64_t>(size.integer) > length)
            return Fail(list, what + "._size is " + std::to_string(size.integer) + " but _items holds " +
                                  std::to_string(length));
        // Slots from _size on are spare capacity and are not looked at. The array can be null here
        // only when the length is 0, and then _size is 0 too and the loop does not run.
        for (std::int64_t i = 0; i < size.integer; ++i)
            if (!array->values[static_cast<std::size_t>(i)].IsNull())
                out.push_back(&array->values[static_cast<std::size_t>(i)]);
        return true;
    }

    // Returns null with the error already set when the value is not a reference to a record of
    // class cls.
    const Object* Element(const Value* v, const char* cls, const char* list) {
        const Object* o = v->IsReference() ? g_.Find(v->id) : nullptr;
        return IsClass(o, cls, std::string("an element of SaveObject.") + list) ? o : nullptr;
    }

    bool Levels(const Object& root, std::vector<LevelSave>& out) {
        std::vector<const Value*> items;
        if (!Items(root, "levels", items)) return false;
        for (const Value* v : items) {
            const Object* o = Element(v, "LevelSave", "levels");
            std::string name;
            bool complete = false;
            // The order matters: o is tested first, and the || chain stops there before a null
            // could be dereferenced.
            if (!o || !String(*o, "name", name) || !Bool(*o, "complete", complete)) return false;
            out.emplace_back(std::move(name), complete);
        }
        return true;
    }

    bool Answers(const Object& root, std::vector<AnswerSave>& out) {
        std::vector<const Value*> items;
        if (!Items(root, "answers", items)) return false;
        // Records are added in file order and duplicates are kept; GetAnswer in SaveData then
        // finds the first of them.
        for (const Value* v : items) {
            const Object* o = Element(v, "AnswerSave", "answers");
            std::string question, character;
            bool met = false;
            if (!o || !String(*o, "question", question) || !String(*o, "character", character) ||
                !Bool(*o, "trustMet", met))
                return false;
            out.emplace_back(std::move(question), std::move(character), met);
        }
        return true;
    }

    bool Options(const Object& root, std::vector<OptionSave>& out) {
        std::vector<const Value*> items;
        if (!Items(root, "options", items)) return false;
        for (const Value* v : items) {
            const Object* o = Element(v, "OptionSave", "options");
            std::string name;
            bool b = false;
            float f = 0;
            if (!o || !String(*o, "name", name) || !Bool(*o, "boolValue", b) || !Float(*o, "floatValue", f))
                return false;
            // The record is built from the name and the bool, so the float has to be set
            // afterwards. Both values are required in the file, whichever one the option uses.
            out.emplace_back(std::move(name), b);
            out.back().floatValue = f;
        }
        return true;
    }

    bool Flags(const Object& root, std::vector<std::string>& out) {
        std::vector<const Value*> items;
        if (!Items(root, "flags", items)) return false;
        for (const Value* v : items) {
            // Flags are strings held directly in the array, so they bypass Element and its class
            // check.
            const std::string* s = StringOf(g_, *v);
            if (!s) return Fail(g_.Find(v->id), "an element of SaveObject.flags is not a string");
            if (!s->empty()) out.push_back(*s); // an empty flag is never stored
        }
        return true;
    }

    // Held by reference: the graph must outlive the reader.
    const Graph& g_;
};

} // namespace

// Works in two stages: ReadGraph checks the bytes as a graph, then SaveGraphReader checks that the
// graph is a save. Either can fail with its own message.
bool SaveFile::Decode(std::span<const std::uint8_t> bytes, SaveObject& out, std::string& error) {
    ReadLimits limits;
    limits.maxSlots = 1u << 18; // far beyond any save, small enough to refuse floods quickly
    ReadResult r = ReadGraph(bytes, limits);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    // Filled apart from out, so a save that fails halfway leaves the caller's object as it was.
    SaveObject read;
    SaveGraphReader reader(r.graph);
    if (!reader.Read(read)) {
        error = reader.error;
        return false;
    }
    out = std::move(read);
    return true;
}

} // namespace vx
