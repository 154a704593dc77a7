/*
 * Turns the object and value records of a stream into graph entries. ReadObject and ReadValue call
 * each other: ReadObject picks a class or array reader by record code, that reader fetches its
 * values through ReadValue, and ReadValue hands an inline object back to ReadObject one level
 * deeper, keeping just a reference to its id. Failures are recorded in in_, so the code tests
 * in_.Failed() before it relies on what was read. ReadGraph starts it all with a StreamReader made
 * for the one call.
 */
#include "engine/serial/NrbfReader.h"

#include <algorithm>

#include "engine/serial/NrbfStreamReader.h"

namespace vx::nrbf {
namespace detail {
namespace {

constexpr const char* EXPECTED_VALUE =
    "expected an object, string, member reference, null or primitive value record";

} // namespace

// Returns the id of the object it read, or 0 on failure, an id no stored object can have. The top
// level passes depth 0 and each inline object adds one, so with the default limit of 32 an object
// at depth 32 is read and one at depth 33 fails. This also bounds the recursion on the call stack.
std::int32_t StreamReader::ReadObject(std::uint8_t code, std::size_t at, int depth) {
    if (depth > limits_.maxDepth) {
        in_.Fail("objects nested more than " + std::to_string(limits_.maxDepth) + " deep", at);
        return 0;
    }
    Object o;
    o.offset = at;
    bool ok = false;
    switch (AsRecord(code)) {
    case RecordType::BINARY_OBJECT_STRING:
        o.kind = Object::Kind::STRING;
        o.id = in_.I32("a string record");
        o.text = in_.String("a string");
        ok = !in_.Failed();
        break;
    case RecordType::CLASS_WITH_ID:
        ok = ReadClassWithId(o, at, depth);
        break;
    case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
    case RecordType::CLASS_WITH_MEMBERS:
    case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
    case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        ok = ReadClassRecord(code, o, at, depth);
        break;
    case RecordType::ARRAY_SINGLE_OBJECT:
    case RecordType::ARRAY_SINGLE_STRING:
    case RecordType::ARRAY_SINGLE_PRIMITIVE:
        ok = ReadSingleArray(code, o, depth);
        break;
    case RecordType::BINARY_ARRAY:
        ok = ReadBinaryArray(o, at, depth);
        break;
    default:
        in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record", at);
        break;
    }
    if (!ok || in_.Failed()) return 0;
    // The id is copied before the object is moved away. Registration waits until the contents are
    // read, so inline objects enter the graph ahead of the object that holds them.
    std::int32_t id = o.id;
    Register(std::move(o), at);
    return in_.Failed() ? 0 : id;
}

// A further instance of a class already described carries just its own id and the id of the
// earlier object whose layout it shares; member names and types are not repeated.
bool StreamReader::ReadClassWithId(Object& o, std::size_t at, int depth) {
    o.id = in_.I32("a class with id record");
    std::int32_t metadataId = in_.I32("a class with id record");
    if (in_.Failed()) return false;
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) {
        in_.Fail("class with id refers to metadata " + std::to_string(metadataId) +
                     ", which no earlier class record defines",
                 at);
        return false;
    }
    o.layout = it->second;
    ReadClassValues(o, depth);
    return true;
}

bool StreamReader::ReadClassRecord(std::uint8_t code, Object& o, std::size_t at, int depth) {
    RecordType r = AsRecord(code);
    // The parts must be read in the order of the stream: class info, member types if this record
    // kind has them, a library id unless it is a system class, then the values.
    auto layout = ReadClassInfo(o.id, at);
    if (!layout) return false;
    layout->systemClass =
        r == RecordType::SYSTEM_CLASS_WITH_MEMBERS || r == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
    layout->hasTypes =
        r == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES || r == RecordType::CLASS_WITH_MEMBERS_AND_TYPES;
    if (layout->hasTypes) ReadMemberTypes(*layout);
    if (!layout->systemClass) {
        std::int32_t libraryId = in_.I32("a class record's library id");
        if (in_.Failed()) return false;
        // The class's own library has to be defined by now, while the libraries of its member
        // types are looked up in Finish and may be defined later.
        auto lib = libraries_.find(libraryId);
        if (lib == libraries_.end()) {
            in_.Fail("class \"" + layout->name + "\" names library " + std::to_string(libraryId) +
                         ", which is not defined",
                     at);
            return false;
        }
        layout->libraryName = lib->second;
    }
    if (in_.Failed()) return false;
    // Stored before the values are read, because a member may hold another instance of the same
    // class, as in a linked list, written as a class with id record that names this object. All
    // holders point to one layout, so the library names that Finish fills in reach the objects
    // too.
    metadata_[o.id] = layout;
    layouts_.push_back(layout);
    o.layout = layout;
    ReadClassValues(o, depth);
    return true;
}

bool StreamReader::ReadSingleArray(std::uint8_t code, Object& o, int depth) {
    o.kind = Object::Kind::ARRAY;
    o.id = in_.I32("an array record");
    std::int32_t length = in_.I32("an array length");
    RecordType r = AsRecord(code);
    // The record kind alone gives the element type for objects and strings; a primitive array has
    // one more byte that names its primitive type.
    o.elementType.binary = r == RecordType::ARRAY_SINGLE_OBJECT   ? BinaryType::OBJECT
                           : r == RecordType::ARRAY_SINGLE_STRING ? BinaryType::STRING
                                                                  : BinaryType::PRIMITIVE;
    if (r == RecordType::ARRAY_SINGLE_PRIMITIVE) o.elementType = ReadAdditionalInfo(BinaryType::PRIMITIVE);
    if (in_.Failed()) return false;
    ReadArrayBody(o, length, depth);
    return true;
}

bool StreamReader::ReadBinaryArray(Object& o, std::size_t at, int depth) {
    o.kind = Object::Kind::ARRAY;
    o.id = in_.I32("a binary array record");
    std::uint8_t shape = in_.U8("a binary array record");
    std::int32_t rank = in_.I32("an array rank");
    if (in_.Failed()) return false;
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RECTANGULAR_OFFSET) || rank < 1 || rank > 32) {
        in_.Fail("binary array with shape " + std::to_string(shape) + " and rank " + std::to_string(rank) +
                     " (expected a shape from 0 to 5 and a rank from 1 to 32)",
                 at);
        return false;
    }
    // All dimensions flattened; the product is capped far past any budget so it cannot overflow.
    const std::int64_t CAP = std::int64_t(1) << 40;
    // Dimensions of 3 and 4 give 12 elements. Two dimensions of 2147483647 stop at the cap: 2^40 /
    // 2147483647 is 512, and the total is already above that, so no multiplication takes place. A
    // zero dimension makes the total 0, and it stays 0 whatever follows.
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank && !in_.Failed(); ++i) {
        std::int32_t n = in_.I32("an array length");
        if (n < 0) in_.Fail("negative array length " + std::to_string(n), at);
        total = n <= 0 ? 0 : (total > CAP / n ? CAP : total * n);
    }
    // Shapes with an offset store one lower bound per dimension between the lengths and the
    // element type. The bounds are not kept, but they must be read to reach the type byte.
    if (shape >= static_cast<std::uint8_t>(BinaryArrayType::SINGLE_OFFSET))
        for (std::int32_t i = 0; i < rank; ++i)
            in_.I32("an array lower bound");
    std::size_t typeAt = in_.Position();
    std::uint8_t b = in_.U8("an array element type");
    if (in_.Failed()) return false;
    if (b > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
        in_.Fail("unknown array element type " + std::to_string(b), typeAt);
        return false;
    }
    o.elementType = ReadAdditionalInfo(static_cast<BinaryType>(b));
    if (in_.Failed()) return false;
    ReadArrayBody(o, total, depth);
    return true;
}

void StreamReader::ReadClassValues(Object& o, int depth) {
    const ClassLayout& layout = *o.layout;
    o.values.reserve(layout.memberNames.size());
    // Each instance pays for its members again, on top of what ReadClassInfo charged for the
    // layout. The first object of a class with 5 members thus uses 10 slots and each later one 5.
    if (!Budget(static_cast<std::int64_t>(layout.memberNames.size()), o.offset)) return;
    for (std::size_t i = 0; i < layout.memberNames.size() && !in_.Failed(); ++i) {
        // In a record without member types t stays null; then each value is a record of its own
        // and a boxed primitive is accepted.
        const MemberType* t = layout.hasTypes ? &layout.memberTypes[i] : nullptr;
        // A member declared primitive is stored as bare bytes with no record type in front, so
        // ReadValue would mistake its first byte for a record code.
        if (t && t->binary == BinaryType::PRIMITIVE) {
            o.values.push_back(ReadPrimitive(t->primitive));
            continue;
        }
        std::size_t at = in_.Position();
        // Passing no run pointer makes ReadValue reject a run of nulls, so one call yields exactly
        // one member and values stay in step with the layout.
        Value v = ReadValue(depth, nullptr);
        // Only a member declared as object may hold a boxed primitive.
        if (!in_.Failed() && t && t->binary != BinaryType::OBJECT && v.kind == Value::Kind::PRIMITIVE)
            return in_.Fail("member \"" + layout.memberNames[i] + "\" of \"" + layout.name +
                                "\" holds a primitive value (expected an object, string, reference or null)",
                            at);
        o.values.push_back(v);
    }
}

void StreamReader::ReadArrayBody(Object& o, std::int64_t length, int depth) {
    if (length < 0) return in_.Fail("negative array length " + std::to_string(length), o.offset);
    // The budget is checked before memory is reserved, as the length comes straight from the file.
    if (!Budget(length, o.offset)) return;
    auto n = static_cast<std::size_t>(length);
    if (o.elementType.binary == BinaryType::PRIMITIVE) {
        int size = PrimitiveSize(o.elementType.primitive);
        // Chars and decimals have no fixed size but take at least one byte each, so 1 serves as
        // the lower bound. An array of 1000 INT32 needs 4000 bytes left, one of 1000 chars at
        // least 1000.
        if (!in_.Need(n * static_cast<std::size_t>(size ? size : 1), "a primitive array")) return;
        o.values.reserve(n);
        for (std::size_t i = 0; i < n && !in_.Failed(); ++i)
            o.values.push_back(ReadPrimitive(o.elementType.primitive));
        return;
    }
    // No check against the bytes left is possible here, since one short record can stand for many
    // nulls; the budget alone bounds the reservation.
    o.values.reserve(n);
    while (o.values.size() < n && !in_.Failed()) {
        std::size_t at = in_.Position();
        std::int64_t run = 0;
        Value v = ReadValue(depth, &run);
        if (in_.Failed()) return;
        // ReadValue fails on a run below 1, so a positive run marks a null-multiple record and 0 a
        // single value. With 5 elements of which 2 are filled, a run of 3 completes the array and
        // a run of 4 fails.
        if (run > 0) {
            if (static_cast<std::uint64_t>(run) > n - o.values.size())
                return in_.Fail("a run of " + std::to_string(run) + " nulls overruns the array's " +
                                    std::to_string(n) + " elements",
                                at);
            o.values.insert(o.values.end(), static_cast<std::size_t>(run), Value::Null());
        } else if (v.kind == Value::Kind::PRIMITIVE && o.elementType.binary != BinaryType::OBJECT) {
            return in_.Fail("an array of strings or classes holds a primitive value", at);
        } else {
            o.values.push_back(v);
        }
    }
}

Value StreamReader::ReadPrimitive(PrimitiveType p) {
    Value v;
    v.kind = Value::Kind::PRIMITIVE;
    v.primitive = p;
    switch (p) {
    case PrimitiveType::SINGLE:
        v.real = in_.F32("a float value");
        break;
    case PrimitiveType::DOUBLE:
        v.real = in_.F64("a double value");
        break;
    case PrimitiveType::CHAR:
        v.integer = in_.Utf8Char("a char value");
        break;
    case PrimitiveType::DECIMAL:
        // A decimal is stored as text. It is read to step over it and then dropped, so the value
        // keeps its type but integer and real stay 0.
        in_.String("a decimal value");
        break;
    case PrimitiveType::BOOLEAN: {
        std::size_t at = in_.Position();
        std::uint8_t b = in_.U8("a boolean value");
        if (b > 1) in_.Fail("boolean value " + std::to_string(b) + " (expected 0 or 1)", at);
        v.integer = b;
        break;
    }
    case PrimitiveType::SBYTE:
        // The cast to the signed type of the same width restores the sign: the byte 255 becomes
        // -1.
        v.integer = static_cast<std::int8_t>(in_.U8("a value"));
        break;
    case PrimitiveType::INT16:
        v.integer = static_cast<std::int16_t>(in_.Le(2, "a value"));
        break;
    case PrimitiveType::INT32:
        v.integer = in_.I32("an int value");
        break;
    case PrimitiveType::INT64:
    case PrimitiveType::TIME_SPAN:
    case PrimitiveType::DATE_TIME:
        v.integer = static_cast<std::int64_t>(in_.Le(8, "a value"));
        break;
    // Unsigned integers end up here. A 64-bit one above the signed range keeps its bits and shows
    // as a negative integer. CHAR and DECIMAL also have size 0 but were handled above.
    default: {
        int size = PrimitiveSize(p);
        if (size == 0) {
            in_.Fail("primitive type " + std::to_string(static_cast<int>(p)) + " cannot hold a value");
            break;
        }
        v.integer = static_cast<std::int64_t>(in_.Le(size, "a value"));
    }
    }
    return v;
}

// A value that stands as a record of its own: inside class members and arrays.
// Binary library records may come first. nullRun is set for null-multiple
// records, which only arrays may hold.
Value StreamReader::ReadValue(int depth, std::int64_t* nullRun) {
    // A library record defines no value, so the loop goes on to the next record. Each pass counts
    // towards the record limit, which keeps a long row of libraries bounded.
    for (;;) {
        std::size_t at = in_.Position();
        std::uint8_t code = NextRecord();
        if (in_.Failed()) return {};
        switch (AsRecord(code)) {
        case RecordType::BINARY_LIBRARY:
            ReadLibrary();
            continue;
        case RecordType::OBJECT_NULL:
            return Value::Null();
        case RecordType::MEMBER_REFERENCE:
            // The target may not have been read yet; Finish checks that it exists once the whole
            // stream is in.
            return Value::Reference(in_.I32("a member reference"));
        case RecordType::MEMBER_PRIMITIVE_TYPED: {
            std::uint8_t p = in_.U8("a primitive type");
            if (!in_.Failed() && !IsValuePrimitive(p)) {
                in_.Fail("unknown primitive type " + std::to_string(p), at);
                return {};
            }
            return ReadPrimitive(static_cast<PrimitiveType>(p));
        }
        case RecordType::OBJECT_NULL_MULTIPLE_256:
        case RecordType::OBJECT_NULL_MULTIPLE: {
            std::int64_t run = AsRecord(code) == RecordType::OBJECT_NULL_MULTIPLE_256
                                   ? in_.U8("a null count")
                                   : in_.I32("a null count");
            if (!nullRun) {
                in_.Fail("a run of nulls stands outside an array", at);
                return {};
            }
            if (!in_.Failed() && run < 1) in_.Fail("a run of " + std::to_string(run) + " nulls", at);
            *nullRun = run;
            return {};
        }
        default:
            // The inline object goes into the graph by itself and its holder keeps a reference,
            // just as for an object written elsewhere.
            if (IsObjectRecord(code)) return Value::Reference(ReadObject(code, at, depth + 1));
            in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record (" + EXPECTED_VALUE + ")",
                     at);
            return {};
        }
    }
}

} // namespace detail

ReadResult ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return detail::StreamReader(bytes, limits).Read();
}

} // namespace vx::nrbf
