/*
 * Appends values to a byte vector, lowest byte first on any host, because Le takes them apart with
 * shifts. Floating-point values are copied bit for bit into an integer of the same size and then
 * go through Le. The methods only add at the end, so the order of calls is the layout of the
 * output.
 */
#pragma once
// Little-endian output for the binary object format.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx::nrbf {

class ByteSink {
public:
    std::vector<std::uint8_t> bytes;

    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Writes the low `size` bytes, at most 8, and drops the rest: Le(0x1234, 2) appends 0x34, then
    // 0x12.
    void Le(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void F32(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Le(u, 4);
    }
    void F64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        Le(u, 8);
    }
    /// A length-prefixed string: the UTF-8 byte count in 7-bit groups, low first, then the bytes.
    void String(std::string_view text) {
        std::uint32_t n = static_cast<std::uint32_t>(text.size());
        // The high bit says that another group follows: a length of 300 is written as 0xAC, 0x02.
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    /// One code point in UTF-8 (a Char value).
    void Utf8(std::uint32_t cp) {
        // The number of bytes follows from the size of the code point: U+20AC takes three, 0xE2
        // 0x82 0xAC.
        if (cp < 0x80)
            U8(static_cast<std::uint8_t>(cp));
        else if (cp < 0x800)
            U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6))),
                U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        else if (cp < 0x10000)
            U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12))),
                U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F))),
                U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        else
            U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18))),
                U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F))),
                U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F))),
                U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
};

} // namespace vx::nrbf
