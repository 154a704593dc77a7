/*
 * Drives a read from the header to the message end record and reads the metadata that objects
 * depend on. Read sends library records to ReadLibrary and object records to ReadObject, which
 * comes back here for class info and type details. Whatever may point forward in the stream, such
 * as member references and the libraries of member types, is left unresolved until Finish, which
 * runs only after a message end with nothing behind it.
 */
#include "engine/serial/NrbfStreamReader.h"

namespace vx::nrbf::detail {
namespace {

constexpr const char* EXPECTED_TOP = "expected a class, array, string, binary library or message end record";

} // namespace

ReadResult StreamReader::Read() {
    ReadHeader();
    while (!in_.Failed()) {
        std::size_t at = in_.Position();
        std::uint8_t code = NextRecord();
        if (in_.Failed()) break;
        if (AsRecord(code) == RecordType::MESSAGE_END) {
            if (in_.Left())
                in_.Fail("unexpected bytes after the message end record", in_.Position());
            else
                Finish();
            break;
        }
        if (AsRecord(code) == RecordType::BINARY_LIBRARY)
            ReadLibrary();
        else if (IsObjectRecord(code))
            ReadObject(code, at, 0);
        else
            in_.Fail(std::string("unexpected ") + RecordTypeName(code) + " record (" + EXPECTED_TOP + ")",
                     at);
    }
    ReadResult r;
    r.ok = !in_.Failed();
    r.error = in_.Error();
    r.offset = in_.ErrorOffset();
    // The graph is handed over only on success; after a failure the result holds an empty one with
    // the message and offset.
    if (r.ok) r.graph = std::move(graph_);
    return r;
}

void StreamReader::ReadHeader() {
    std::uint8_t code = in_.U8("the serialization header");
    if (in_.Failed()) return;
    if (code != 0)
        return in_.Fail("expected the serialization header record, found record type " + std::to_string(code),
                        0);
    graph_.rootId = in_.I32("the serialization header");
    in_.I32("the serialization header"); // header id: not used
    std::int32_t major = in_.I32("the serialization header");
    std::int32_t minor = in_.I32("the serialization header");
    // The offset 9 reported below is where the major version starts: 1 byte of record type, then 4
    // for the root id and 4 for the header id.
    if (!in_.Failed() && (major != 1 || minor != 0))
        in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
                     " (expected 1.0)",
                 9);
}

void StreamReader::ReadLibrary() {
    std::size_t at = in_.Position();
    std::int32_t id = in_.I32("a binary library record");
    std::string name = in_.String("a library name");
    if (in_.Failed()) return;
    if (!libraries_.emplace(id, std::move(name)).second)
        in_.Fail("library id " + std::to_string(id) + " is defined twice", at);
}

// Reads what follows a type kind: a primitive code, a class name, or a class name with library id.
// The other kinds have nothing more, and reading on for them would shift the rest of the stream.
MemberType StreamReader::ReadAdditionalInfo(BinaryType binary) {
    MemberType t;
    t.binary = binary;
    switch (binary) {
    case BinaryType::PRIMITIVE:
    case BinaryType::PRIMITIVE_ARRAY: {
        std::size_t at = in_.Position();
        std::uint8_t p = in_.U8("a primitive type");
        if (!in_.Failed() && !IsValuePrimitive(p))
            in_.Fail("unknown primitive type " + std::to_string(p), at);
        t.primitive = static_cast<PrimitiveType>(p);
        break;
    }
    case BinaryType::SYSTEM_CLASS:
        t.className = in_.String("a system class name");
        break;
    case BinaryType::CLASS:
        t.className = in_.String("a class name");
        t.libraryId = in_.I32("a class type's library id");
        break;
    default:
        break;
    }
    return t;
}

std::shared_ptr<ClassLayout> StreamReader::ReadClassInfo(std::int32_t& id, std::size_t at) {
    auto layout = std::make_shared<ClassLayout>();
    id = in_.I32("a class record");
    layout->name = in_.String("a class name");
    std::int32_t count = in_.I32("a member count");
    if (in_.Failed()) return nullptr;
    // Each name takes at least one byte for its length, so a count above the bytes left cannot be
    // true. Checking this and the budget first keeps a false count from reserving memory.
    if (count < 0 || static_cast<std::size_t>(count) > in_.Left()) {
        in_.Fail("member count " + std::to_string(count) + " does not fit the " + std::to_string(in_.Left()) +
                     " bytes left",
                 at);
        return nullptr;
    }
    if (!Budget(count, at)) return nullptr;
    layout->memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !in_.Failed(); ++i)
        layout->memberNames.push_back(in_.String("a member name"));
    return in_.Failed() ? nullptr : layout;
}

void StreamReader::ReadMemberTypes(ClassLayout& layout) {
    std::size_t n = layout.memberNames.size();
    if (!in_.Need(n, "member types")) return;
    // The stream holds the kinds of all members first and their details after, hence two passes.
    // For a primitive, a string and a class member there are three kind bytes, then a primitive
    // code, nothing for the string, then a class name and library id.
    std::vector<BinaryType> kinds(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = in_.Position();
        std::uint8_t b = in_.U8("a member type");
        if (b > static_cast<std::uint8_t>(BinaryType::PRIMITIVE_ARRAY))
            return in_.Fail("unknown member type " + std::to_string(b) + " for member \"" +
                                layout.memberNames[i] + "\"",
                            at);
        kinds[i] = static_cast<BinaryType>(b);
    }
    layout.memberTypes.reserve(n);
    for (std::size_t i = 0; i < n && !in_.Failed(); ++i)
        layout.memberTypes.push_back(ReadAdditionalInfo(kinds[i]));
}

// Fills in the library name of a class type; other kinds pass untouched. The owner is used just
// for the message.
bool StreamReader::NameLibrary(MemberType& t, std::size_t at, const std::string& owner) {
    if (t.binary != BinaryType::CLASS) return true;
    auto lib = libraries_.find(t.libraryId);
    if (lib == libraries_.end()) {
        in_.Fail("a member type of " + owner + " names library " + std::to_string(t.libraryId) +
                     ", which is not defined",
                 at);
        return false;
    }
    t.libraryName = lib->second;
    return true;
}

void StreamReader::Finish() {
    // Layouts do not record where they were read, so a fault here is reported at offset 0.
    for (auto& layout : layouts_)
        for (MemberType& t : layout->memberTypes)
            if (!NameLibrary(t, 0, "\"" + layout->name + "\"")) return;
    for (Object& o : graph_.Objects()) {
        // Id 0 is never in the graph, so a reference to 0 fails here as well.
        for (const Value& v : o.values)
            if (v.IsReference() && !graph_.Find(v.id))
                return in_.Fail("a member of object " + std::to_string(o.id) + " refers to object " +
                                    std::to_string(v.id) + ", which the file does not contain",
                                o.offset);
        if (o.kind == Object::Kind::ARRAY &&
            !NameLibrary(o.elementType, o.offset, "array " + std::to_string(o.id)))
            return;
    }
    // Offset 1 is the root id in the header, right after the record type byte.
    if (!graph_.Find(graph_.rootId))
        in_.Fail("the root object " + std::to_string(graph_.rootId) + " is not in the file", 1);
}

} // namespace vx::nrbf::detail
