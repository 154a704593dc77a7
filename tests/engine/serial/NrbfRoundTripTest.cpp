/*
 * Writes an object graph to NRBF bytes, reads it back and compares the values, then writes the
 * result again and expects identical bytes. One fixture builds the graph by hand: a holder points
 * to a list, the list to an array of items, and the holder and two items share one string. Its
 * capacity argument sets the array length and so the length of the null run, which decides the
 * null record the format needs. A second test looks at fixed places in the bytes instead of going
 * through the reader.
 */
#include <gtest/gtest.h>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace vx::nrbf {
namespace {

// A small graph shaped like a saved list: a root class holding a system-class
// list whose array has members, a shared string and runs of nulls of each length.
struct Fixture {
    Graph graph;
    std::int32_t root = 0;

    // Capacity must be at least 2, because the first two slots are filled unconditionally.
    explicit Fixture(std::size_t capacity) {
        auto item = std::make_shared<ClassLayout>();
        item->name = "Item";
        item->libraryName = "Lib, Version=1.0.0.0";
        item->memberNames = {"name", "on", "weight"};
        item->memberTypes = {MemberType::String(), MemberType::Primitive(PrimitiveType::BOOLEAN),
                             MemberType::Primitive(PrimitiveType::SINGLE)};
        auto list = std::make_shared<ClassLayout>();
        list->name = "System.Collections.Generic.List`1[[Item, Lib]]";
        // A system class is marked by this flag and gets no library name here; the member that
        // holds it names just the class.
        list->systemClass = true;
        list->memberNames = {"_items", "_size", "_version"};
        list->memberTypes = {MemberType::Class("Item[]", "Lib, Version=1.0.0.0"),
                             MemberType::Primitive(PrimitiveType::INT32),
                             MemberType::Primitive(PrimitiveType::INT32)};
        auto holder = std::make_shared<ClassLayout>();
        holder->name = "Holder";
        holder->libraryName = "Lib, Version=1.0.0.0";
        holder->memberNames = {"items", "title"};
        holder->memberTypes = {MemberType::SystemClass(list->name), MemberType::String()};

        // Ids for the holder and the list are drawn before their objects exist, since the list
        // needs the array's id and the array needs its items'. Both objects are added last, under
        // these ids.
        root = graph.NextId();
        std::int32_t listId = graph.NextId();
        std::int32_t shared = graph.AddString("Grüße, 世界 🙂");
        std::vector<Value> slots(capacity, Value::Null());
        slots[0] = Value::Reference(
            graph.AddClass(item, {Value::Reference(shared), Value::Bool(true), Value::Single(0.25f)}));
        slots[1] = Value::Reference(
            graph.AddClass(item, {Value::Reference(shared), Value::Bool(false), Value::Single(-3)}));
        // A last item closes the null run from behind; in shorter arrays the run reaches the end.
        if (capacity > 4)
            slots[capacity - 1] =
                Value::Reference(graph.AddClass(item, {Value::Null(), Value::Bool(true), Value::Single(1)}));
        std::int32_t array = graph.AddArray(MemberType::Class("Item", "Lib, Version=1.0.0.0"), slots);
        Object l{Object::Kind::CLASS,
                 listId,
                 0,
                 list,
                 {},
                 {Value::Reference(array), Value::Int32(2), Value::Int32(7)},
                 {}};
        graph.Add(std::move(l));
        Object h{Object::Kind::CLASS,
                 root,
                 0,
                 holder,
                 {},
                 {Value::Reference(listId), Value::Reference(shared)},
                 {}};
        graph.Add(std::move(h));
        graph.rootId = root;
    }
};

// Goes from a member or element to the object it refers to; v must hold a reference whose id is in
// the graph g.
const Object& Follow(const Graph& g, const Value* v) {
    EXPECT_TRUE(v && v->IsReference());
    const Object* o = g.Find(v->id);
    EXPECT_NE(o, nullptr);
    return *o;
}

TEST(NrbfRoundTrip, graphReadsBackWithTheSameValues_forEveryNullRunLength) {
    // The nulls after the second item number 0, 1, 2, 2, 255 and 297. A single null, a run with a
    // one-byte count (at most 255) and a run with a four-byte count are separate records, so 258
    // sits on the boundary and 300 lies past it. Capacity 4 ends in its run, while 5 has an item
    // behind it.
    for (std::size_t capacity : {2u, 3u, 4u, 5u, 258u, 300u}) {
        SCOPED_TRACE(capacity);
        Fixture f(capacity);
        std::vector<std::uint8_t> bytes = WriteGraph(f.graph);
        ReadResult r = ReadGraph(bytes);
        ASSERT_TRUE(r.ok) << r.error;
        const Object& root = *r.graph.Find(r.graph.rootId);
        EXPECT_EQ(root.layout->name, "Holder");
        EXPECT_EQ(root.layout->libraryName, "Lib, Version=1.0.0.0");
        ASSERT_NE(StringOf(r.graph, *root.Member("title")), nullptr);
        EXPECT_EQ(*StringOf(r.graph, *root.Member("title")), "Grüße, 世界 🙂");
        const Object& list = Follow(r.graph, root.Member("items"));
        EXPECT_TRUE(list.layout->systemClass);
        EXPECT_EQ(list.Member("_size")->integer, 2);
        EXPECT_EQ(list.Member("_version")->integer, 7);
        const Object& array = Follow(r.graph, list.Member("_items"));
        ASSERT_EQ(array.values.size(), capacity);
        const Object& first = Follow(r.graph, &array.values[0]);
        const Object& second = Follow(r.graph, &array.values[1]);
        // This compares pointers, not contents: the reader has to share one layout between objects
        // that use the same metadata.
        EXPECT_EQ(first.layout, second.layout) << "the second item refers to the first one's metadata";
        EXPECT_TRUE(first.Member("on")->integer);
        EXPECT_FLOAT_EQ(static_cast<float>(second.Member("weight")->real), -3.0f);
        EXPECT_EQ(first.Member("name")->id, second.Member("name")->id)
            << "one string object, referenced twice";
        for (std::size_t i = 2; i + 1 < capacity; ++i)
            EXPECT_TRUE(array.values[i].IsNull()) << i;
        if (capacity > 4) {
            EXPECT_TRUE(Follow(r.graph, &array.values[capacity - 1]).Member("name")->IsNull());
        }
        EXPECT_EQ(WriteGraph(r.graph), bytes) << "what was read writes the same bytes again";
    }
}

TEST(NrbfRoundTrip, layoutFollowsTheFormatter_headerInlineStringsReferencesAndEnd) {
    Fixture f(3);
    std::vector<std::uint8_t> b = WriteGraph(f.graph);
    ASSERT_GE(b.size(), 20u);
    EXPECT_EQ(b[0], 0) << "serialization header";
    // Integers are little-endian, so byte 1 is the low byte of the root id, which is enough for an
    // id this small.
    EXPECT_EQ(b[1], f.root);
    // The header fills bytes 0 to 16, so the first record type is at 17.
    EXPECT_EQ(b[17], 12) << "the library precedes the root's class record";
    EXPECT_EQ(b.back(), 11) << "message end";
    // The shared string is written once; its second use is a member reference.
    std::string s(b.begin(), b.end());
    std::string text = "Grüße, 世界 🙂";
    auto first = s.find(text);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(s.find(text, first + 1), std::string::npos);
}

} // namespace
} // namespace vx::nrbf
