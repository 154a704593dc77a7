/*
 * Feeds broken NRBF streams to ReadGraph and checks that each is refused with an error giving the
 * offset and the reason. Small helpers append records to a ByteSink, and a table pairs each
 * builder with a fragment of the error it must cause; one loop runs them. The other tests cut a
 * valid stream short, flip its bits, confirm that boxed primitives are accepted and try the record
 * limit. Calls on the sink follow the byte order of the stream, so a library is written before the
 * class that names it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serial/ByteSink.h"
#include "engine/serial/NrbfReader.h"

namespace vx::nrbf {
namespace {

// Streams built record by record; each case breaks one rule.
ByteSink Header(std::int32_t root = 1) {
    ByteSink s;
    // The header takes 17 bytes: one for the record type and four for each of the root id, header
    // id, major and minor number. The first record therefore starts at offset 17, which the
    // unknown record case expects.
    s.U8(0), s.I32(root), s.I32(-1), s.I32(1), s.I32(0);
    return s;
}
void Library(ByteSink& s, std::int32_t id) {
    s.U8(12), s.I32(id), s.String("Lib");
}
// ClassWithMembersAndTypes "C" with one Int32 member "n".
void IntClass(ByteSink& s, std::int32_t id, std::int32_t lib, std::int32_t value) {
    s.U8(5), s.I32(id), s.String("C"), s.I32(1), s.String("n"), s.U8(0), s.U8(8), s.I32(lib), s.I32(value);
}
// A class "R" with one object member "o", whose value record the case writes.
void ObjectClass(ByteSink& s, std::int32_t id, std::int32_t lib) {
    s.U8(5), s.I32(id), s.String("R"), s.I32(1), s.String("o"), s.U8(2), s.I32(lib);
}
// Takes the sink by value, so the end record (type 11) goes onto a copy and the caller's sink
// stays as it was.
std::vector<std::uint8_t> End(ByteSink s) {
    s.U8(11);
    return s.bytes;
}

struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> build;
    const char* message; // a part of the expected error
};

const Case CASES[] = {
    {"empty file", [] { return std::vector<std::uint8_t>{}; }, "ends inside the serialization header"},
    {"not a header",
     [] {
         return std::vector<std::uint8_t>{7, 0, 0};
     },
     "expected the serialization header"},
    {"wrong version",
     [] {
         ByteSink s;
         s.U8(0), s.I32(1), s.I32(-1), s.I32(2), s.I32(0);
         return End(s);
     },
     "version 2.0"},
    {"no message end",
     [] {
         auto s = Header();
         Library(s, 2);
         IntClass(s, 1, 2, 5);
         return s.bytes;
     },
     "ends inside a record type"},
    {"unknown record type",
     [] {
         auto s = Header();
         s.U8(99);
         return End(s);
     },
     "offset 17: unexpected unknown record"},
    {"method call record",
     [] {
         auto s = Header();
         // Type 21 is a method call in NRBF, but the reader answers it just as it does 99.
         s.U8(21);
         return End(s);
     },
     "unexpected unknown record"},
    {"null at top level",
     [] {
         auto s = Header();
         s.U8(10);
         return End(s);
     },
     "unexpected object null record"},
    {"string longer than the file",
     [] {
         auto s = Header();
         // String lengths carry seven bits per byte, low group first, and a set top bit means
         // another byte follows. FF FF 7F is 127 + 127 * 128 + 127 * 16384 = 2097151 bytes, with
         // only the end record behind it.
         s.U8(6), s.I32(1), s.U8(0xFF), s.U8(0xFF), s.U8(0x7F);
         return End(s);
     },
     "bytes needed"},
    {"string length of six bytes",
     [] {
         auto s = Header();
         s.U8(6), s.I32(1);
         // Each 0x80 adds no bits but asks for another byte. A 32-bit length needs at most five
         // bytes, so a sixth is an error in itself.
         for (int i = 0; i < 6; ++i)
             s.U8(0x80);
         return End(s);
     },
     "the length of a string"},
    {"invalid UTF-8",
     [] {
         auto s = Header();
         // 0xC3 opens a two-byte sequence, and 0x28 is not a continuation byte.
         s.U8(6), s.I32(1), s.U8(2), s.U8(0xC3), s.U8(0x28);
         return End(s);
     },
     "not valid UTF-8"},
    {"huge member count",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("C"), s.I32(0x7FFFFFFF);
         return End(s);
     },
     "member count 2147483647"},
    {"negative member count",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("C"), s.I32(-1);
         return End(s);
     },
     "member count -1"},
    {"unknown member type",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("C"), s.I32(1), s.String("n"), s.U8(9);
         return End(s);
     },
     "unknown member type 9"},
    {"unknown primitive type",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("C"), s.I32(1), s.String("n"), s.U8(0), s.U8(4);
         return End(s);
     },
     "unknown primitive type 4"},
    {"undefined library",
     [] {
         auto s = Header();
         IntClass(s, 1, 7, 0);
         return End(s);
     },
     "names library 7"},
    {"library defined twice",
     [] {
         auto s = Header();
         Library(s, 2);
         Library(s, 2);
         return End(s);
     },
     "library id 2 is defined twice"},
    {"object id defined twice",
     [] {
         auto s = Header();
         Library(s, 2);
         IntClass(s, 1, 2, 0);
         // A type 1 record reuses the metadata of object 1, which is valid here; its own id, also
         // 1, is what clashes.
         s.U8(1), s.I32(1), s.I32(1), s.I32(0);
         return End(s);
     },
     "object id 1 is defined twice"},
    {"class with id without metadata",
     [] {
         auto s = Header();
         s.U8(1), s.I32(1), s.I32(42);
         return End(s);
     },
     "metadata 42"},
    {"reference to a missing object",
     [] {
         auto s = Header();
         Library(s, 2);
         ObjectClass(s, 1, 2);
         // References may point forward, so the lack of object 77 is certain only once the whole
         // stream has been read.
         s.U8(9), s.I32(77);
         return End(s);
     },
     "refers to object 77"},
    {"missing root",
     [] {
         auto s = Header(3);
         Library(s, 2);
         IntClass(s, 1, 2, 0);
         return End(s);
     },
     "root object 3"},
    {"bytes after the end",
     [] {
         auto s = Header();
         Library(s, 2);
         IntClass(s, 1, 2, 0);
         s.U8(11), s.U8(0);
         return s.bytes;
     },
     "after the message end"},
    {"boolean that is neither 0 nor 1",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("B"), s.I32(1), s.String("b"), s.U8(0), s.U8(1), s.I32(2), s.U8(7);
         return End(s);
     },
     "boolean value 7"},
    {"null run outside an array",
     [] {
         auto s = Header();
         Library(s, 2);
         ObjectClass(s, 1, 2);
         s.U8(13), s.U8(3);
         return End(s);
     },
     "outside an array"},
    {"primitive in a string member",
     [] {
         auto s = Header();
         Library(s, 2);
         s.U8(5), s.I32(1), s.String("R"), s.I32(1), s.String("s"), s.U8(1), s.I32(2);
         s.U8(8), s.U8(8), s.I32(1);
         return End(s);
     },
     "holds a primitive value"},
    {"primitive in a string array",
     [] {
         auto s = Header();
         s.U8(17), s.I32(1), s.I32(1), s.U8(8), s.U8(8), s.I32(1);
         return End(s);
     },
     "an array of strings or classes holds a primitive value"},
    {"null run past the array",
     [] {
         auto s = Header();
         s.U8(16), s.I32(1), s.I32(3), s.U8(13), s.U8(4);
         return End(s);
     },
     "overruns the array's 3"},
    {"two billion nulls",
     [] {
         auto s = Header();
         // The run fits the declared length exactly, so the overrun rule cannot catch it. The cap
         // on the total has to, since these few bytes would otherwise call for over two billion
         // slots.
         s.U8(16), s.I32(1), s.I32(0x7FFFFFFF), s.U8(14), s.I32(0x7FFFFFFF);
         return End(s);
     },
     "array elements and members in all"},
    {"negative array length",
     [] {
         auto s = Header();
         s.U8(17), s.I32(1), s.I32(-5);
         return End(s);
     },
     "negative array length"},
    {"primitive array longer than the file",
     [] {
         auto s = Header();
         // A thousand Int32 values need 4000 bytes, and only one byte follows.
         s.U8(15), s.I32(1), s.I32(1000), s.U8(8);
         return End(s);
     },
     "inside a primitive array"},
    {"binary array of rank 0",
     [] {
         auto s = Header();
         s.U8(7), s.I32(1), s.U8(0), s.I32(0);
         return End(s);
     },
     "rank 0"},
    {"binary array rank product overflow",
     [] {
         auto s = Header();
         // Three dimensions of 2^31 - 1 multiply to about 2^93, which does not fit in 64 bits, so
         // a plain product would wrap before it could be compared with a limit.
         s.U8(7), s.I32(1), s.U8(2), s.I32(3);
         for (int i = 0; i < 3; ++i)
             s.I32(0x7FFFFFFF);
         s.U8(1);
         return End(s);
     },
     "in all"},
    {"objects nested too deep",
     [] {
         auto s = Header();
         Library(s, 2);
         // Each class record is the value of the previous one's only member, giving 40 levels
         // against a limit of 32. The null record then fills the innermost member.
         for (int i = 1; i <= 40; ++i)
             ObjectClass(s, i, 2);
         s.U8(10);
         return End(s);
     },
     "nested more than 32 deep"},
};

TEST(NrbfMalformed, everyBrokenStream_isRefusedWithItsOffsetAndReason) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadGraph(c.build());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("offset ", 0), 0u) << r.error;
    }
}

TEST(NrbfMalformed, aValidStreamCutAtAnyByte_isRefused_andEveryByteFlipIsSurvived) {
    auto s = Header();
    Library(s, 2);
    ObjectClass(s, 1, 2);
    // Array 3 has four slots: string 4, a reference back to it and a run of two nulls.
    s.U8(16), s.I32(3), s.I32(4), s.U8(6), s.I32(4), s.String("x"), s.U8(9), s.I32(4), s.U8(13), s.U8(2);
    std::vector<std::uint8_t> good = End(s);
    ASSERT_TRUE(ReadGraph(good).ok) << ReadGraph(good).error;
    // The longest cut drops just the end record, so even a stream whose objects are complete is
    // refused without it.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadGraph(cut).ok) << "cut at " << n;
    }
    // Some flips leave a readable stream, such as one that turns the letter x into y, so either
    // outcome passes as long as a refusal carries a message.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> bad = good;
            bad[i] ^= static_cast<std::uint8_t>(1 << bit);
            ReadResult r = ReadGraph(bad); // must return, whatever it says
            EXPECT_TRUE(r.ok || !r.error.empty());
        }
}

TEST(NrbfMalformed, boxedPrimitivesInObjectMembersAndObjectArrays_areValid) {
    auto s = Header();
    Library(s, 2);
    ObjectClass(s, 1, 2);
    // Record 8 boxes a primitive together with its type: Int32 42, then a Single (type 11) of 0.5,
    // which is exact in binary and can be compared with EXPECT_EQ.
    s.U8(16), s.I32(3), s.I32(2), s.U8(8), s.U8(8), s.I32(42), s.U8(8), s.U8(11), s.F32(0.5f);
    ReadResult r = ReadGraph(End(s));
    ASSERT_TRUE(r.ok) << r.error;
    const Object* array = r.graph.Find(3);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->values[0].Is(PrimitiveType::INT32));
    EXPECT_EQ(array->values[0].integer, 42);
    EXPECT_EQ(array->values[1].real, 0.5);
}

TEST(NrbfMalformed, recordLimit_stopsAFloodOfLibraries) {
    auto s = Header();
    // The ids run from 100 to 199 without repeats, so the duplicate rule stays out of the way and
    // the limit causes the refusal.
    for (int i = 0; i < 100; ++i)
        Library(s, 100 + i);
    ReadLimits limits;
    limits.maxRecords = 50;
    ReadResult r = ReadGraph(End(s), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than 50 records"), std::string::npos) << r.error;
}

} // namespace
} // namespace vx::nrbf
