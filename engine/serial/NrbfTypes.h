#pragma once
// The record, member and primitive type codes of the .NET binary object format
// (MS-NRBF), and the description of one member's type as a class record
// carries it.

#include <cstdint>
#include <string>

namespace vx::nrbf {

enum class RecordType : std::uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS = 2,
    CLASS_WITH_MEMBERS = 3,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_OBJECT_STRING = 6,
    BINARY_ARRAY = 7,
    MEMBER_PRIMITIVE_TYPED = 8,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    OBJECT_NULL_MULTIPLE_256 = 13,
    OBJECT_NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15,
    ARRAY_SINGLE_OBJECT = 16,
    ARRAY_SINGLE_STRING = 17,
};

enum class BinaryType : std::uint8_t {
    PRIMITIVE = 0,
    STRING = 1,
    OBJECT = 2,
    SYSTEM_CLASS = 3,
    CLASS = 4,
    OBJECT_ARRAY = 5,
    STRING_ARRAY = 6,
    PRIMITIVE_ARRAY = 7,
};

enum class PrimitiveType : std::uint8_t {
    NONE = 0,
    BOOLEAN = 1,
    BYTE = 2,
    CHAR = 3,
    DECIMAL = 5,
    DOUBLE = 6,
    INT16 = 7,
    INT32 = 8,
    INT64 = 9,
    SBYTE = 10,
    SINGLE = 11,
    TIME_SPAN = 12,
    DATE_TIME = 13,
    UINT16 = 14,
    UINT32 = 15,
    UINT64 = 16,
    NULL_VALUE = 17,
    STRING = 18,
};

enum class BinaryArrayType : std::uint8_t {
    SINGLE = 0,
    JAGGED = 1,
    RECTANGULAR = 2,
    SINGLE_OFFSET = 3,
    JAGGED_OFFSET = 4,
    RECTANGULAR_OFFSET = 5,
};

/// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType binary = BinaryType::OBJECT;
    PrimitiveType primitive = PrimitiveType::NONE; // PRIMITIVE, PRIMITIVE_ARRAY
    std::string className;                         // SYSTEM_CLASS, CLASS
    std::int32_t libraryId = 0;                    // CLASS (the writer fills it in from libraryName)
    std::string libraryName;                       // CLASS, as the graph names it

    static MemberType Primitive(PrimitiveType p) { return {BinaryType::PRIMITIVE, p, {}, 0, {}}; }
    static MemberType String() { return {BinaryType::STRING, PrimitiveType::NONE, {}, 0, {}}; }
    static MemberType StringArray() { return {BinaryType::STRING_ARRAY, PrimitiveType::NONE, {}, 0, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, std::move(name), 0, {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::CLASS, PrimitiveType::NONE, std::move(name), 0, std::move(library)};
    }
};

/// Bytes a primitive value takes in the stream; 0 for the variable-length ones
/// (CHAR, DECIMAL) and for codes that are not values.
int PrimitiveSize(PrimitiveType type);
/// The primitive codes a file may carry as values.
bool IsValuePrimitive(std::uint8_t code);
const char* RecordTypeName(std::uint8_t code);

} // namespace vx::nrbf
