#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/serial/ByteSource.h"

namespace vx::nrbf {
namespace {

constexpr const char* EXPECTED_TOP =
    "expected a class, array, string, binary library or message end record";
constexpr const char* EXPECTED_VALUE =
    "expected an object, string, member reference, null or primitive value record";

RecordType AsRecord(std::uint8_t code) { return static_cast<RecordType>(code); }

class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : in_(bytes), limits_(limits) {}

    ReadResult Read() {
        ReadHeader();
        while (!in_.Failed()) {
            std::size_t at = in_.Position();
            std::uint8_t code = NextRecord();
            if (in_.Failed()) break;
            if (AsRecord(code) == RecordType::MESSAGE_END) {
                if (in_.Left()) in_.Fail("unexpected bytes after the message end record", in_.Position());
                else Finish();
                break;
            }
            if (AsRecord(code) == RecordType::BINARY_LIBRARY) ReadLibrary();
            else if (IsObjectRecord(code)) ReadObject(code, at, 0);
            else in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record (" + EXPECTED_TOP + ")", at);
        }
        ReadResult r;
        r.ok = !in_.Failed();
        r.error = in_.Error();
        r.offset = in_.ErrorOffset();
        if (r.ok) r.graph = std::move(graph_);
        return r;
    }

private:
    static bool IsObjectRecord(std::uint8_t code) {
        switch (AsRecord(code)) {
        case RecordType::CLASS_WITH_ID:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
        case RecordType::CLASS_WITH_MEMBERS:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::BINARY_OBJECT_STRING:
        case RecordType::BINARY_ARRAY:
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING: return true;
        default: return false;
        }
    }

    std::uint8_t NextRecord() {
        if (++records_ > limits_.maxRecords) {
            in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records");
            return 0;
        }
        return in_.U8("a record type");
    }

    void ReadHeader() {
        std::uint8_t code = in_.U8("the serialization header");
        if (in_.Failed()) return;
        if (code != 0) return in_.Fail("expected the serialization header record, found record type " + std::to_string(code), 0);
        graph_.rootId = in_.I32("the serialization header");
        in_.I32("the serialization header"); // header id: not used
        std::int32_t major = in_.I32("the serialization header");
        std::int32_t minor = in_.I32("the serialization header");
        if (!in_.Failed() && (major != 1 || minor != 0))
            in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) + " (expected 1.0)", 9);
    }

    void ReadLibrary() {
        std::size_t at = in_.Position();
        std::int32_t id = in_.I32("a binary library record");
        std::string name = in_.String("a library name");
        if (in_.Failed()) return;
        if (!libraries_.emplace(id, std::move(name)).second) in_.Fail("library id " + std::to_string(id) + " is defined twice", at);
    }

    bool Budget(std::int64_t slots, std::size_t at) {
        if (slots < 0 || static_cast<std::uint64_t>(slots) > limits_.maxSlots - slots_) {
            in_.Fail("more than " + std::to_string(limits_.maxSlots) + " array elements and members in all", at);
            return false;
        }
        slots_ += static_cast<std::size_t>(slots);
        return true;
    }

    MemberType ReadAdditionalInfo(BinaryType binary) {
        MemberType t;
        t.binary = binary;
        switch (binary) {
        case BinaryType::PRIMITIVE:
        case BinaryType::PRIMITIVE_ARRAY: {
            std::size_t at = in_.Position();
            std::uint8_t p = in_.U8("a primitive type");
            if (!in_.Failed() && !IsValuePrimitive(p)) in_.Fail("unknown primitive type " + std::to_string(p), at);
            t.primitive = static_cast<PrimitiveType>(p);
            break;
        }
        case BinaryType::SYSTEM_CLASS: t.className = in_.String("a system class name"); break;
        case BinaryType::CLASS:
            t.className = in_.String("a class name");
            t.libraryId = in_.I32("a class type's library id");
            break;
        default: break;
        }
        return t;
    }

    std::shared_ptr<ClassLayout> ReadClassInfo(std::int32_t& id, std::size_t at) {
        auto layout = std::make_shared<ClassLayout>();
        id = in_.I32("a class record");
        layout->name = in_.String("a class name");
        std::int32_t count = in_.I32("a member count");
        if (in_.Failed()) return nullptr;
        if (count < 0 || static_cast<std::size_t>(count) > in_.Left()) {
            in_.Fail("member count " + std::to_string(count) + " does not fit the " + std::to_string(in_.Left()) + " bytes left", at);
            return nullptr;
        }
        if (!Budget(count, at)) return nullptr;
        layout->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count && !in_.Failed(); ++i) layout->memberNames.push_back(in_.String("a member name"));
        return in_.Failed() ? nullptr : layout;
    }

    void ReadMemberTypes(ClassLayout& layout) {
        std::size_t n = layout.memberNames.size();
        if (!in_.Need(n, "member types")) return;
        std::vector<BinaryType> kinds(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t at = in_.Position();
            std::uint8_t b = in_.U8("a member type");
            if (b > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY))
                return in_.Fail("unknown member type " + std::to_string(b) + " for member \"" + layout.memberNames[i] + "\"", at);
            kinds[i] = static_cast<BinaryType>(b);
        }
        layout.memberTypes.reserve(n);
        for (std::size_t i = 0; i < n && !in_.Failed(); ++i) layout.memberTypes.push_back(ReadAdditionalInfo(kinds[i]));
    }

    std::int32_t ReadObject(std::uint8_t code, std::size_t at, int depth);
    void ReadClassValues(Object& o, int depth);
    void ReadArrayBody(Object& o, std::int64_t length, int depth);
    Value ReadPrimitive(PrimitiveType p);
    Value ReadValue(int depth, std::int64_t* nullRun);
    void Register(Object o, std::size_t at) {
        if (in_.Failed()) return;
        std::int32_t id = o.id;
        if (id == 0) return in_.Fail("object id 0 is not allowed", at);
        if (!graph_.Add(std::move(o))) in_.Fail("object id " + std::to_string(id) + " is defined twice", at);
    }
    bool NameLibrary(MemberType& t, std::size_t at, const std::string& owner);
    void Finish();

    ByteSource in_;
    const ReadLimits& limits_;
    Graph graph_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> metadata_; // by the id of the object that described it
    std::vector<std::shared_ptr<ClassLayout>> layouts_; // to name the libraries of member types at the end
    std::size_t records_ = 0;
    std::size_t slots_ = 0;
};


std::int32_t StreamReader::ReadObject(std::uint8_t code, std::size_t at, int depth) {
    if (depth > limits_.maxDepth) {
        in_.Fail("objects nested more than " + std::to_string(limits_.maxDepth) + " deep", at);
        return 0;
    }
    Object o;
    o.offset = at;
    switch (AsRecord(code)) {
    case RecordType::BINARY_OBJECT_STRING:
        o.kind = Object::Kind::STRING;
        o.id = in_.I32("a string record");
        o.text = in_.String("a string");
        break;
    case RecordType::CLASS_WITH_ID: {
        o.id = in_.I32("a class with id record");
        std::int32_t metadataId = in_.I32("a class with id record");
        if (in_.Failed()) return 0;
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) {
            in_.Fail("class with id refers to metadata " + std::to_string(metadataId) + ", which no earlier class record defines", at);
            return 0;
        }
        o.layout = it->second;
        ReadClassValues(o, depth);
        break;
    }
    case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
    case RecordType::CLASS_WITH_MEMBERS:
    case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
    case RecordType::CLASS_WITH_MEMBERS_AND_TYPES: {
        RecordType r = AsRecord(code);
        auto layout = ReadClassInfo(o.id, at);
        if (!layout) return 0;
        layout->systemClass = r == RecordType::SYSTEM_CLASS_WITH_MEMBERS || r == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
        layout->hasTypes = r == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES || r == RecordType::CLASS_WITH_MEMBERS_AND_TYPES;
        if (layout->hasTypes) ReadMemberTypes(*layout);
        if (!layout->systemClass) {
            std::int32_t libraryId = in_.I32("a class record's library id");
            auto lib = libraries_.find(libraryId);
            if (!in_.Failed() && lib == libraries_.end()) {
                in_.Fail("class \"" + layout->name + "\" names library " + std::to_string(libraryId) + ", which is not defined", at);
                return 0;
            }
            if (!in_.Failed()) layout->libraryName = lib->second;
        }
        if (in_.Failed()) return 0;
        metadata_[o.id] = layout;
        layouts_.push_back(layout);
        o.layout = layout;
        ReadClassValues(o, depth);
        break;
    }
    case RecordType::ARRAY_SINGLE_OBJECT:
    case RecordType::ARRAY_SINGLE_STRING:
    case RecordType::ARRAY_SINGLE_PRIMITIVE: {
        o.kind = Object::Kind::ARRAY;
        o.id = in_.I32("an array record");
        std::int32_t length = in_.I32("an array length");
        RecordType r = AsRecord(code);
        o.elementType.binary = r == RecordType::ARRAY_SINGLE_OBJECT   ? BinaryType::OBJECT
                               : r == RecordType::ARRAY_SINGLE_STRING ? BinaryType::STRING
                                                                      : BinaryType::PRIMITIVE;
        if (r == RecordType::ARRAY_SINGLE_PRIMITIVE) o.elementType = ReadAdditionalInfo(BinaryType::PRIMITIVE);
        if (in_.Failed()) return 0;
        ReadArrayBody(o, length, depth);
        break;
    }
    case RecordType::BINARY_ARRAY: {
        o.kind = Object::Kind::ARRAY;
        o.id = in_.I32("a binary array record");
        std::uint8_t shape = in_.U8("a binary array record");
        std::int32_t rank = in_.I32("an array rank");
        if (in_.Failed()) return 0;
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RECTANGULAR_OFFSET) || rank < 1 || rank > 32) {
            in_.Fail("binary array with shape " + std::to_string(shape) + " and rank " + std::to_string(rank) +
                         " (expected a shape from 0 to 5 and a rank from 1 to 32)", at);
            return 0;
        }
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank && !in_.Failed(); ++i) {
            std::int32_t n = in_.I32("an array length");
            if (n < 0) in_.Fail("negative array length " + std::to_string(n), at);
            const std::int64_t CAP = std::int64_t(1) << 40; // past any budget, and safe to multiply
            total = n == 0 ? 0 : (total > CAP / n ? CAP : total * n);
        }
        if (shape >= static_cast<std::uint8_t>(BinaryArrayType::SINGLE_OFFSET))
            for (std::int32_t i = 0; i < rank; ++i) in_.I32("an array lower bound");
        std::size_t typeAt = in_.Position();
        std::uint8_t b = in_.U8("an array element type");
        if (!in_.Failed() && b > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
            in_.Fail("unknown array element type " + std::to_string(b), typeAt);
            return 0;
        }
        o.elementType = ReadAdditionalInfo(static_cast<BinaryType>(b));
        if (in_.Failed()) return 0;
        ReadArrayBody(o, total, depth);
        break;
    }
    default: in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record", at); return 0;
    }
    std::int32_t id = o.id;
    Register(std::move(o), at);
    return in_.Failed() ? 0 : id;
}

void StreamReader::ReadClassValues(Object& o, int depth) {
    const ClassLayout& layout = *o.layout;
    o.values.reserve(layout.memberNames.size());
    if (!Budget(static_cast<std::int64_t>(layout.memberNames.size()), o.offset)) return;
    for (std::size_t i = 0; i < layout.memberNames.size() && !in_.Failed(); ++i) {
        const MemberType* t = layout.hasTypes ? &layout.memberTypes[i] : nullptr;
        if (t && t->binary == BinaryType::PRIMITIVE) {
            o.values.push_back(ReadPrimitive(t->primitive));
            continue;
        }
        std::size_t at = in_.Position();
        Value v = ReadValue(depth, nullptr);
        if (!in_.Failed() && t && v.kind == Value::Kind::PRIMITIVE)
            return in_.Fail("member \"" + layout.memberNames[i] + "\" of \"" + layout.name +
                                "\" holds a primitive value (expected an object, string, reference or null)", at);
        o.values.push_back(v);
    }
}

void StreamReader::ReadArrayBody(Object& o, std::int64_t length, int depth) {
    if (length < 0) return in_.Fail("negative array length " + std::to_string(length), o.offset);
    if (!Budget(length, o.offset)) return;
    auto n = static_cast<std::size_t>(length);
    if (o.elementType.binary == BinaryType::PRIMITIVE) {
        int size = PrimitiveSize(o.elementType.primitive);
        if (!in_.Need(n * static_cast<std::size_t>(size ? size : 1), "a primitive array")) return;
        o.values.reserve(n);
        for (std::size_t i = 0; i < n && !in_.Failed(); ++i) o.values.push_back(ReadPrimitive(o.elementType.primitive));
        return;
    }
    o.values.reserve(n);
    while (o.values.size() < n && !in_.Failed()) {
        std::size_t at = in_.Position();
        std::int64_t run = 0;
        Value v = ReadValue(depth, &run);
        if (in_.Failed()) return;
        if (run > 0) {
            if (static_cast<std::uint64_t>(run) > n - o.values.size())
                return in_.Fail("a run of " + std::to_string(run) + " nulls overruns the array's " + std::to_string(n) + " elements", at);
            o.values.insert(o.values.end(), static_cast<std::size_t>(run), Value::Null());
        } else if (v.kind == Value::Kind::PRIMITIVE) {
            return in_.Fail("an array of objects holds a primitive value", at);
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
    case PrimitiveType::SINGLE: v.real = in_.F32("a float value"); break;
    case PrimitiveType::DOUBLE: v.real = in_.F64("a double value"); break;
    case PrimitiveType::CHAR: v.integer = in_.Utf8Char("a char value"); break;
    case PrimitiveType::DECIMAL: in_.String("a decimal value"); break;
    case PrimitiveType::BOOLEAN: {
        std::size_t at = in_.Position();
        std::uint8_t b = in_.U8("a boolean value");
        if (b > 1) in_.Fail("boolean value " + std::to_string(b) + " (expected 0 or 1)", at);
        v.integer = b;
        break;
    }
    case PrimitiveType::SBYTE: v.integer = static_cast<std::int8_t>(in_.U8("a value")); break;
    case PrimitiveType::INT16: v.integer = static_cast<std::int16_t>(in_.Le(2, "a value")); break;
    case PrimitiveType::INT32: v.integer = in_.I32("an int value"); break;
    case PrimitiveType::INT64:
    case PrimitiveType::TIME_SPAN:
    case PrimitiveType::DATE_TIME: v.integer = static_cast<std::int64_t>(in_.Le(8, "a value")); break;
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
    for (;;) {
        std::size_t at = in_.Position();
        std::uint8_t code = NextRecord();
        if (in_.Failed()) return {};
        switch (AsRecord(code)) {
        case RecordType::BINARY_LIBRARY: ReadLibrary(); continue;
        case RecordType::OBJECT_NULL: return Value::Null();
        case RecordType::MEMBER_REFERENCE: return Value::Reference(in_.I32("a member reference"));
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
            std::int64_t run = AsRecord(code) == RecordType::OBJECT_NULL_MULTIPLE_256 ? in_.U8("a null count")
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
            if (IsObjectRecord(code)) return Value::Reference(ReadObject(code, at, depth + 1));
            in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record (" + EXPECTED_VALUE + ")", at);
            return {};
        }
    }
}

bool StreamReader::NameLibrary(MemberType& t, std::size_t at, const std::string& owner) {
    if (t.binary != BinaryType::CLASS) return true;
    auto lib = libraries_.find(t.libraryId);
    if (lib == libraries_.end()) {
        in_.Fail("a member type of " + owner + " names library " + std::to_string(t.libraryId) + ", which is not defined", at);
        return false;
    }
    t.libraryName = lib->second;
    return true;
}

void StreamReader::Finish() {
    for (auto& layout : layouts_)
        for (MemberType& t : layout->memberTypes)
            if (!NameLibrary(t, 0, "\"" + layout->name + "\"")) return;
    for (Object& o : graph_.Objects()) {
        for (const Value& v : o.values)
            if (v.IsReference() && !graph_.Find(v.id))
                return in_.Fail("a member of object " + std::to_string(o.id) + " refers to object " + std::to_string(v.id) +
                                    ", which the file does not contain", o.offset);
        if (o.kind == Object::Kind::ARRAY && !NameLibrary(o.elementType, o.offset, "array " + std::to_string(o.id))) return;
    }
    if (!graph_.Find(graph_.rootId))
        in_.Fail("the root object " + std::to_string(graph_.rootId) + " is not in the file", 1);
}

} // namespace

ReadResult ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return StreamReader(bytes, limits).Read();
}

} // namespace vx::nrbf
