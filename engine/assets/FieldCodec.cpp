/*
 * Converts vectors and colours between JSON and engine values, and spreads a JSON object over the
 * declared fields of a record or component. A vector or colour that does not fit is reported
 * through the reader and leaves the old value in place.
 */
#include "engine/assets/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx {

namespace {
// Writes only as many floats as the array holds, so defaults the caller put in `out` stand for the
// rest. On failure `out` may be half written, which is why callers pass a local array.
bool ReadFloats(const Json& j, float* out, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& v, const FieldReader& r) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2)) return r.Error("expected [x, y], found " + DescribeJson(j));
    v = {f[0], f[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& v, const FieldReader& r) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(j, f, 2, 3)) return r.Error("expected [x, y] or [x, y, z], found " + DescribeJson(j));
    v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& v, const FieldReader& r) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes two digits after the '#': i = 2 reads s[3] and s[4] into ch[1]. With
            // seven characters the loop ends after i = 4 and alpha stays 1.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        return r.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    }
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4)) return r.Error("expected a colour, found " + DescribeJson(j));
    v = {f[0], f[1], f[2], f[3]};
}

Json FieldCodec<Color>::Write(const Color& v, const FieldWriter&) {
    auto byte = [](float c) {
        // Clamping first keeps each channel within two hex digits: 0.5 becomes 127.5, rounds to
        // 128 and is written as 80, while 1.7 is written as FF.
        return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    // Holds '#', eight digits and the closing null.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(v.r), byte(v.g), byte(v.b), byte(v.a));
    return std::string(buf);
}

// Walks the keys of `object`, not the fields, so a field the JSON leaves out keeps its value;
// overrides depend on this. `object` must be a JSON object, and `skip` names the keys the caller
// handles itself.
void ReadDeclaredFields(void* owner, const std::vector<const FieldInfo*>& fields, const Json& object,
                        const FieldReader& reader, std::initializer_list<std::string_view> skip) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (auto s : skip)
            skipped = skipped || key == s;
        if (skipped) continue;
        const FieldInfo* field = nullptr;
        for (const FieldInfo* f : fields)
            if (f->name == key) field = f;
        if (!field) {
            reader.Error("unknown field \"" + key + "\"");
            continue;
        }
        field->read(owner, it.value(), reader.Sub("." + key));
    }
}

} // namespace vx
