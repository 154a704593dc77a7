/*
 * Reads length-prefixed strings and single characters, both checked with IsValidUtf8 before they
 * are returned. Bad lengths, short input and bad encoding are recorded through Fail, and the
 * result is then an empty string or 0. Those can also be real values, so callers have to ask
 * Failed().
 */
#include "engine/serial/ByteSource.h"

namespace vx::nrbf {

std::string ByteSource::String(const char* what) {
    std::size_t start = pos_;
    std::uint32_t length = 0;
    // Each byte adds seven bits, low group first: 0xAC, 0x02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        if (shift > 28) {
            Fail(std::string("the length of ") + what + " runs past five bytes", start);
            return {};
        }
        std::uint8_t b = U8(what);
        if (failed_) return {};
        // The fifth byte may add only bits 28 to 30, so 0x07 is the largest value accepted.
        if (shift == 28 && (b & 0xF8)) {
            Fail(std::string("the length of ") + what + " is larger than 2^31 - 1", start);
            return {};
        }
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // Checked before the string is built, so a huge length in a short file causes no large
    // allocation.
    if (!Need(length, what)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!IsValidUtf8(text)) {
        Fail(std::string(what) + " is not valid UTF-8", pos_);
        return {};
    }
    pos_ += length;
    return text;
}

std::uint32_t ByteSource::Utf8Char(const char* what) {
    std::size_t start = pos_;
    std::uint8_t lead = U8(what);
    if (failed_) return 0;
    // The top bits of the lead byte tell how many bytes follow; a continuation byte in this place
    // gives -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || !Need(static_cast<std::size_t>(extra), what)) {
        // If Need has already recorded that the file ends, this call changes nothing, as the first
        // fault is kept.
        Fail(std::string(what) + " is not a UTF-8 character", start);
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + start),
                     static_cast<std::size_t>(extra) + 1);
    if (!IsValidUtf8(text)) {
        Fail(std::string(what) + " is not a UTF-8 character", start);
        return 0;
    }
    pos_ += static_cast<std::size_t>(extra);
    // The mask leaves the lead byte's payload: for 0xE2 0x82 0xAC it is 0x0F, and the value grows
    // from 0x2 to 0x82 to 0x20AC.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        cp = (cp << 6) | (bytes_[start + static_cast<std::size_t>(i)] & 0x3F);
    return cp;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
        // U+10FFFF, so they are refused.
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, cp = c & 0x07;
        else
            return false;
        // i + extra is the index of the last byte needed, so a sequence cut off by the end fails
        // before it is read.
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = s[i + static_cast<std::size_t>(k)];
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Catches what the lead byte alone does not show: 0xE0 0x80 0x80 decodes to 0, an overlong
        // form, and 0xED 0xA0 0x80 to the surrogate 0xD800.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace vx::nrbf
