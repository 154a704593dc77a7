/*
 * Answers questions about the codes of the format: how wide a primitive is, whether a byte names a
 * primitive that can be a value, and what to call a record in a message.
 */
#include "engine/serial/NrbfTypes.h"

namespace vx::nrbf {

// A result of 0 means no fixed width, as for chars and decimals, or a type that holds no value.
// ReadArrayBody then counts one byte per element, while ReadPrimitive fails unless it has a case
// for the type.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::BOOLEAN:
    case PrimitiveType::BYTE:
    case PrimitiveType::SBYTE:
        return 1;
    case PrimitiveType::INT16:
    case PrimitiveType::UINT16:
        return 2;
    case PrimitiveType::INT32:
    case PrimitiveType::UINT32:
    case PrimitiveType::SINGLE:
        return 4;
    case PrimitiveType::INT64:
    case PrimitiveType::UINT64:
    case PrimitiveType::DOUBLE:
    case PrimitiveType::TIME_SPAN:
    case PrimitiveType::DATE_TIME:
        return 8;
    default:
        return 0;
    }
}

// The format assigns no type to 4, and 17 and 18, null and string, are written as records of their
// own instead.
bool IsValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

const char* RecordTypeName(std::uint8_t code) {
    // The position in the table is the record code, so the order must not change: 0 is the header,
    // 11 the message end and 17 the last known one.
    static const char* const NAMES[] = {"serialization header",
                                        "class with id",
                                        "system class with members",
                                        "class with members",
                                        "system class with members and types",
                                        "class with members and types",
                                        "binary object string",
                                        "binary array",
                                        "member primitive typed",
                                        "member reference",
                                        "object null",
                                        "message end",
                                        "binary library",
                                        "object null multiple 256",
                                        "object null multiple",
                                        "array single primitive",
                                        "array single object",
                                        "array single string"};
    return code < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[code] : "unknown record";
}

} // namespace vx::nrbf
