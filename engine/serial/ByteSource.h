#pragma once
// Bounded little-endian input for the binary object format. Every read checks
// the bytes left first; after the first failure every read fails and returns
// zero, so callers test Failed() once after a group of reads.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace vx::nrbf {

class ByteSource {
public:
    explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    std::size_t ErrorOffset() const { return errorOffset_; }

    /// Records the first fault only; later ones are consequences.
    void Fail(std::string message, std::size_t at) {
        if (failed_) return;
        failed_ = true;
        error_ = "offset " + std::to_string(at) + ": " + std::move(message);
        errorOffset_ = at;
    }
    void Fail(std::string message) { Fail(std::move(message), pos_); }

    bool Need(std::size_t n, const char* what) {
        if (failed_) return false;
        if (n <= Left()) return true;
        Fail(std::string("the file ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
             std::to_string(Left()) + " left)");
        return false;
    }

    std::uint64_t Le(int size, const char* what) {
        if (!Need(static_cast<std::size_t>(size), what)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= static_cast<std::uint64_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
        pos_ += static_cast<std::size_t>(size);
        return v;
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Le(1, what)); }
    std::int32_t I32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(4, what)));
    }
    float F32(const char* what) {
        auto u = static_cast<std::uint32_t>(Le(4, what));
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    double F64(const char* what) {
        std::uint64_t u = Le(8, what);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }

    /// A length-prefixed UTF-8 string; its length must fit the bytes left.
    std::string String(const char* what);
    /// One UTF-8 encoded code point (a Char value).
    std::uint32_t Utf8Char(const char* what);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
    std::size_t errorOffset_ = 0;
};

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace vx::nrbf
