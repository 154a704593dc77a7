/*
 * Tests the two forms a SaveObject can take, the binary file of SaveFile and the JSON of SaveJson.
 * Round trips feed the output of the writer back to the reader. The other binary tests give Decode
 * streams made by hand, either as a Graph passed to WriteGraph or byte by byte through a ByteSink:
 * equivalent layouts must load, and well-formed streams with other contents must be refused with
 * the object and the reason. Results are compared through ToJson, so a field that ToJson left out
 * would go unchecked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serial/ByteSink.h"
#include "engine/serial/NrbfWriter.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveJson.h"

namespace vx {
namespace {

using namespace nrbf;

// Mixes records with and without their last argument, both types of option, and flags with
// characters outside ASCII, the last of them a four-byte one in UTF-8.
SaveObject Sample() {
    SaveObject s;
    s.levels = {LevelSave("Training__Basic_1", true), LevelSave("XTests_Primary_Easy_2_Variant")};
    s.answers = {AnswerSave("What are sparks?", "Z"), AnswerSave("What are sparks?", "X", false)};
    s.options = {OptionSave("musicVolume", 0.75f), OptionSave("ViewGrid", true)};
    s.flags = {"QTests1stEnter", "Grüße 🙂"};
    return s;
}

void ExpectSame(const SaveObject& a, const SaveObject& b) {
    // Comparing the JSON covers the order of the records as well, and a failure prints both saves
    // in full.
    EXPECT_EQ(SaveJson::ToJson(a), SaveJson::ToJson(b));
}

TEST(SaveFile, roundTrip_keepsRecordsAndOrder_forEveryListSize) {
    // The sizes stand for a list without an array, a partly filled one, a full one, the first
    // after a doubling and one as long as the test catalogue.
    for (std::size_t n : {0u, 1u, 4u, 5u, 138u}) {
        SaveObject s;
        for (std::size_t i = 0; i < n; ++i) {
            // Alternating values make a shift by one record visible, which equal values would
            // hide.
            s.levels.emplace_back("L" + std::to_string(i), i % 2 == 0);
            s.flags.push_back("F" + std::to_string(i));
        }
        SaveObject back;
        std::string error;
        ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(s), back, error)) << error;
        ExpectSame(s, back);
    }
    SaveObject back;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(Sample()), back, error)) << error;
    ExpectSame(Sample(), back);
    EXPECT_EQ(SaveFile::ListCapacity(0), 0);
    EXPECT_EQ(SaveFile::ListCapacity(5), 8);
}

// A list's array grows as a growing list does: none while empty, then 4, and
// doubled each time it is full; checked on both sides of every doubling.
TEST(SaveFile, listCapacity_startsAtFourAndDoublesWhenFull) {
    struct Case {
        std::size_t size;
        std::int32_t capacity;
    };
    const Case cases[] = {{0, 0},    {1, 4},     {3, 4},     {4, 4},     {5, 8},     {8, 8},
                          {9, 16},   {16, 16},   {17, 32},   {32, 32},   {33, 64},   {64, 64},
                          {65, 128}, {128, 128}, {129, 256}, {138, 256}, {256, 256}, {257, 512}};
    // For 138 the capacity grows 4, 8, 16, 32, 64, 128, 256 and stops at the first that is large
    // enough.
    for (const Case& c : cases)
        EXPECT_EQ(SaveFile::ListCapacity(c.size), c.capacity) << "size " << c.size;
}

// Files written by other formatters for equivalent classes: other library and
// list names, members in another order, extra members, objects written inline,
// members without types, and lists that are null.
struct Foreign {
    // The cases below set these by position, so a new member belongs at the end.
    bool reorder = false, extraMember = false, otherNames = false, objectArray = false, nullList = false;
};

std::vector<std::uint8_t> ForeignFile(const Foreign& f) {
    const char* lib = f.otherNames ? "Game.Logic, Version=3.1.0.0" : "Vornex";
    auto record = [&](const char* name, std::vector<std::string> members, std::vector<MemberType> types) {
        auto l = std::make_shared<ClassLayout>();
        l->name = name, l->libraryName = lib, l->memberNames = std::move(members),
        l->memberTypes = std::move(types);
        // Names and types are reversed together to keep the pairs intact; whoever builds the
        // values has to reverse them as well.
        if (f.reorder)
            std::reverse(l->memberNames.begin(), l->memberNames.end()),
                std::reverse(l->memberTypes.begin(), l->memberTypes.end());
        return l;
    };
    auto list = [&](const char* element) {
        auto l = std::make_shared<ClassLayout>();
        l->name = f.otherNames ? std::string("Collections.ArrayList<") + element + ">"
                               : std::string("List`1[") + element + "]";
        // A system class is written without a library, hence the empty library name in the usual
        // form.
        l->systemClass = !f.otherNames;
        l->libraryName = f.otherNames ? lib : "";
        l->memberNames = {"_items", "_size", "_version"};
        l->memberTypes = {f.objectArray ? MemberType{BinaryType::OBJECT_ARRAY, {}, {}, 0, {}}
                                        : MemberType::Class(std::string(element) + "[]", lib),
                          MemberType::Primitive(PrimitiveType::INT32),
                          MemberType::Primitive(PrimitiveType::INT32)};
        // Added before the swap below, which exchanges the first and third members, so the extra
        // one stays last in either order.
        if (f.extraMember)
            l->memberNames.push_back("_syncRoot"),
                l->memberTypes.push_back(MemberType{BinaryType::OBJECT, {}, {}, 0, {}});
        // Turns the order into _version, _size, _items. The values in addList are swapped in the
        // same way.
        if (f.reorder)
            std::swap(l->memberNames[0], l->memberNames[2]), std::swap(l->memberTypes[0], l->memberTypes[2]);
        return l;
    };
    auto level = record("LevelSave", {"name", "complete"},
                        {MemberType::String(), MemberType::Primitive(PrimitiveType::BOOLEAN)});
    Graph g;
    // The root's id is reserved first although its object is added last, when the lists it refers
    // to exist.
    g.rootId = g.NextId();
    auto addList = [&](const char* element, std::vector<Value> items, int capacity) {
        auto layout = list(element);
        std::int32_t id = g.NextId();
        // Taken before the resize: two levels with a capacity of 16 give a _size of 2 and 14 null
        // slots behind them.
        auto size = static_cast<std::int32_t>(items.size());
        items.resize(static_cast<std::size_t>(capacity), Value::Null());
        MemberType elementType =
            f.objectArray ? MemberType{BinaryType::OBJECT, {}, {}, 0, {}} : MemberType::Class(element, lib);
        // Strings keep their own array type, even when the other lists are written as arrays of
        // objects.
        if (std::string(element) == "String") elementType = MemberType::String();
        std::int32_t array = g.AddArray(elementType, std::move(items));
        // The 99 is the list's _version; the file must load whatever it holds.
        std::vector<Value> v = {Value::Reference(array), Value::Int32(size), Value::Int32(99)};
        if (f.extraMember) v.push_back(Value::Null());
        // Has to match the member order that list gave the layout, or _items would receive the
        // version number.
        if (f.reorder) std::swap(v[0], v[2]);
        g.Add(Object{Object::Kind::CLASS, id, 0, layout, {}, v, {}});
        return Value::Reference(id);
    };
    auto levelValues = [&](const char* name, bool complete) {
        std::vector<Value> v = {Value::Reference(g.AddString(name)), Value::Bool(complete)};
        // Follows the reversed layout of the record, so that name and complete keep their own
        // values.
        if (f.reorder) std::reverse(v.begin(), v.end());
        return Value::Reference(g.AddClass(level, v));
    };
    Value levels = addList("LevelSave", {levelValues("A", true), levelValues("B", false)}, 16);
    Value flags = addList("String", {Value::Reference(g.AddString("A"))}, 4);
    // The members are declared with the class name "L", which is not what the lists are called, so
    // loading must not depend on the declared name.
    auto root = record("SaveObject", {"levels", "answers", "options", "flags"},
                       {MemberType::SystemClass("L"), MemberType::SystemClass("L"),
                        MemberType::SystemClass("L"), MemberType::SystemClass("L")});
    std::vector<Value> rv = {levels, Value::Null(), Value::Null(), flags};
    if (f.reorder) std::reverse(rv.begin(), rv.end());
    g.Add(Object{Object::Kind::CLASS, g.rootId, 0, root, {}, rv, {}});
    return WriteGraph(g);
}

TEST(SaveFile, filesOfOtherFormattersForEquivalentClasses_load) {
    // The first case is the plain form, the next four change one thing each, and the last combines
    // those four.
    const Foreign CASES[] = {{},
                             {true},
                             {false, true},
                             {false, false, true},
                             {false, false, false, true},
                             {true, true, true, true}};
    for (const Foreign& f : CASES) {
        SCOPED_TRACE(::testing::Message() << f.reorder << f.extraMember << f.otherNames << f.objectArray);
        SaveObject s;
        std::string error;
        ASSERT_TRUE(SaveFile::Decode(ForeignFile(f), s, error)) << error;
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(s.levels.size(), 2u);
        EXPECT_EQ(s.levels[0].name, "A");
        EXPECT_TRUE(s.levels[0].Complete());
        EXPECT_FALSE(s.levels[1].Complete());
        EXPECT_TRUE(s.answers.empty()) << "a null list is an empty one";
        EXPECT_EQ(s.flags, std::vector<std::string>{"A"});
    }
}

TEST(SaveFile, inlineObjectsAndMembersWithoutTypes_load) {
    // A root whose members carry no types; its list and array are written inline
    // and the level record too, with its boolean as a typed primitive record.
    ByteSink s;
    // Written by hand, because the records must appear nested in exactly this order: an inline
    // object stands where its parent's member value is expected.
    s.U8(0), s.I32(1), s.I32(-1), s.I32(1), s.I32(0);
    s.U8(12), s.I32(2), s.String("Lib");
    s.U8(3), s.I32(1), s.String("SaveObject"), s.I32(4);
    // The order of these names decides which value below belongs to which list.
    for (const char* m : {"levels", "answers", "options", "flags"})
        s.String(m);
    s.I32(2);
    s.U8(3), s.I32(3), s.String("SomeList"), s.I32(3), s.String("_items"), s.String("_size"),
        s.String("_version"), s.I32(2);
    // The array has two slots, filled by the level record and one null, while _size is 1; the
    // second slot must not become a level.
    s.U8(16), s.I32(4), s.I32(2); // _items, inline
    s.U8(3), s.I32(5), s.String("LevelSave"), s.I32(2), s.String("name"), s.String("complete"), s.I32(2);
    s.U8(6), s.I32(6), s.String("Hard_1");
    // No member types were declared, so the value has to bring its own type along; the two numbers
    // of the list below do the same.
    s.U8(8), s.U8(1), s.U8(1);    // complete: true
    s.U8(10);                     // one null slot
    s.U8(8), s.U8(8), s.I32(1);   // _size
    s.U8(8), s.U8(8), s.I32(0);   // _version
    s.U8(10), s.U8(10), s.U8(10); // no answers, options or flags
    s.U8(11);
    SaveObject out;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(s.bytes, out, error)) << error;
    ASSERT_EQ(out.levels.size(), 1u);
    EXPECT_EQ(out.levels[0].name, "Hard_1");
    EXPECT_TRUE(out.levels[0].Complete());
}

// Well-formed streams that are not saves.
TEST(SaveFile, graphsThatAreNotSaves_areRefusedWithTheObjectAndReason) {
    auto layout = [](const char* name, std::vector<std::string> members, std::vector<MemberType> types) {
        auto l = std::make_shared<ClassLayout>();
        l->name = name, l->libraryName = "Lib", l->memberNames = std::move(members),
        l->memberTypes = std::move(types);
        return l;
    };
    // Members declared as plain objects may hold anything, so the streams stay well formed and the
    // refusal has to come from looking at the values.
    const MemberType OBJ{BinaryType::OBJECT, {}, {}, 0, {}},
        I32 = MemberType::Primitive(PrimitiveType::INT32);
    // The other three lists are null, which is allowed, so the levels passed in are the sole
    // reason for a refusal.
    auto rootWith = [&](Graph& g, Value levels) {
        auto root = layout("SaveObject", {"levels", "answers", "options", "flags"}, {OBJ, OBJ, OBJ, OBJ});
        g.Add(Object{Object::Kind::CLASS,
                     g.rootId,
                     0,
                     root,
                     {},
                     {levels, Value::Null(), Value::Null(), Value::Null()},
                     {}});
    };
    // The size is separate from the items, so that a row can make the two disagree, such as a size
    // of 5 over one slot.
    auto listOf = [&](Graph& g, std::vector<Value> items, int size) {
        std::int32_t id = g.NextId();
        std::int32_t array = g.AddArray(OBJ, std::move(items));
        g.Add(Object{Object::Kind::CLASS,
                     id,
                     0,
                     layout("L", {"_items", "_size", "_version"}, {OBJ, I32, I32}),
                     {},
                     {Value::Reference(array), Value::Int32(size), Value::Int32(0)},
                     {}});
        return Value::Reference(id);
    };
    struct Row {
        const char* name;
        std::function<void(Graph&)> build;
        const char* message;
    } rows[] = {
        {"another root class",
         [&](Graph& g) {
             g.Add(Object{Object::Kind::CLASS, g.rootId, 0, layout("Evil", {}, {}), {}, {}, {}});
         },
         "the root is not a SaveObject but a Evil"},
        {"a string root",
         [&](Graph& g) {
             g.Add(Object{Object::Kind::STRING, g.rootId, 0, nullptr, {}, {}, "x"});
         },
         "the root is not a SaveObject"},
        {"a list that is a string", [&](Graph& g) { rootWith(g, Value::Reference(g.AddString("x"))); },
         "SaveObject.levels is not a list"},
        {"size past the array", [&](Graph& g) { rootWith(g, listOf(g, {Value::Null()}, 5)); },
         "_size is 5 but _items holds 1"},
        {"negative size", [&](Graph& g) { rootWith(g, listOf(g, {}, -1)); }, "_size is -1"},
        {"an element of another class",
         [&](Graph& g) {
             Value other = Value::Reference(g.AddClass(layout("Bomb", {}, {}), {}));
             rootWith(g, listOf(g, {other}, 1));
         },
         "an element of SaveObject.levels is not a LevelSave but a Bomb"},
        {"a level without a name",
         [&](Graph& g) {
             // The layout has no name at all, unlike the next row, where the member exists but
             // holds a number.
             Value l = Value::Reference(g.AddClass(
                 layout("LevelSave", {"complete"}, {MemberType::Primitive(PrimitiveType::BOOLEAN)}),
                 {Value::Bool(true)}));
             rootWith(g, listOf(g, {l}, 1));
         },
         "LevelSave has no member \"name\""},
        {"a name that is a number",
         [&](Graph& g) {
             Value l =
                 Value::Reference(g.AddClass(layout("LevelSave", {"name", "complete"},
                                                    {I32, MemberType::Primitive(PrimitiveType::BOOLEAN)}),
                                             {Value::Int32(3), Value::Bool(true)}));
             rootWith(g, listOf(g, {l}, 1));
         },
         "LevelSave.name is not a string"},
        {"a list that is its own array",
         [&](Graph& g) {
             // The id is reserved first so that the object can refer to itself. Decode has to
             // notice that _items leads to a class and not to an array.
             std::int32_t id = g.NextId();
             g.Add(Object{Object::Kind::CLASS,
                          id,
                          0,
                          layout("L", {"_items", "_size", "_version"}, {OBJ, I32, I32}),
                          {},
                          {Value::Reference(id), Value::Int32(0), Value::Int32(0)},
                          {}});
             rootWith(g, Value::Reference(id));
         },
         "_items is not an array"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Graph g;
        // Set before build runs, because the rows add their root object under this id.
        g.rootId = g.NextId();
        r.build(g);
        SaveObject out;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(WriteGraph(g), out, error));
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
        // The message starts with the object concerned, so that the place can be found in the
        // file.
        EXPECT_EQ(error.rfind("object ", 0), 0u) << error;
    }
}

TEST(SaveJson, roundTripAndStrictParsing) {
    SaveObject back;
    std::string error;
    // Goes through text and back, so the printed form of numbers and characters is tested too.
    ASSERT_TRUE(SaveJson::FromJson(Json::parse(SaveJson::ToJson(Sample()).dump()), back, error)) << error;
    ExpectSame(Sample(), back);
    // 0.75 is exact in binary both as a float and as a double, which permits a comparison without
    // tolerance.
    EXPECT_EQ(SaveJson::ToJson(Sample())["options"][0]["floatValue"].get<double>(), 0.75);
    // The reader is strict: besides wrong types it refuses missing and unknown members, and the
    // message gives the path down to the index. The empty flag is refused because SaveData never
    // stores one.
    struct Row {
        const char* json;
        const char* message;
    } rows[] = {
        {"[]", "the save: expected an object"},
        {R"({"levels": {}})", "levels: expected an array"},
        {R"({"levels": [{"name": "A"}]})", "levels[0]: missing \"complete\""},
        {R"({"levels": [{"name": "A", "complete": 1}]})", "levels[0].complete: expected true or false"},
        {R"({"answers": [{"question": "Q", "character": "Z", "trustMet": true, "extra": 1}]})",
         "answers[0]: unknown member \"extra\""},
        {R"({"options": [{"name": "m", "boolValue": false, "floatValue": "loud"}]})",
         "options[0].floatValue: expected a number"},
        {R"({"flags": ["A", 3]})", "flags[1]: expected a string"},
        {R"({"flags": [""]})", "flags[0]: an empty flag is never stored"},
        {R"({"levelz": []})", "unknown member \"levelz\""},
    };
    for (const Row& r : rows) {
        EXPECT_FALSE(SaveJson::FromJson(Json::parse(r.json), back, error)) << r.json;
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
    }
}

} // namespace
} // namespace vx
