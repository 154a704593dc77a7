#pragma once
// Plain records (a dialogue line, a test entry) declared field by field, read
// from JSON objects and written back:
//
//   struct Line {
//       std::string text;
//       int expression = 0;
//       static void Describe(RecordBuilder<Line>& r) { r.Field("text", &Line::text).Field("expression",
//       &Line::expression); }
//   };

#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/TypeInfo.h"

namespace vx {

/// How values of type T are read and written; specialised in FieldCodec.h and by other modules.
template <class T, class Enable = void> struct FieldCodec;

/// Builds the field list of a record or component class.
template <class T> class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class M> RecordBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* owner, const Json& j, const FieldReader& r) {
            FieldCodec<M>::Read(j, static_cast<T*>(owner)->*member, r);
        };
        f.write = [member](const void* owner, const FieldWriter& w) -> Json {
            return FieldCodec<M>::Write(static_cast<const T*>(owner)->*member, w);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::Describe(b);
};

template <DescribedRecord R> const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        RecordBuilder<R> b(f);
        R::Describe(b);
        return f;
    }();
    return fields;
}

/// Reads the fields of a record or component from a JSON object; `skip` names keys
/// that belong to the caller. Unknown keys are errors.
void ReadDeclaredFields(void* owner, const std::vector<const FieldInfo*>& fields, const Json& object,
                        const FieldReader& reader, std::initializer_list<std::string_view> skip = {});

template <DescribedRecord R> struct FieldCodec<R, void> {
    static void Read(const Json& j, R& v, const FieldReader& r) {
        if (!j.is_object()) return r.Error("expected an object");
        std::vector<const FieldInfo*> fields;
        for (const auto& f : RecordFields<R>())
            fields.push_back(&f);
        ReadDeclaredFields(&v, fields, j, r);
    }
    static Json Write(const R& v, const FieldWriter& w) {
        Json out = Json::object();
        for (const auto& f : RecordFields<R>())
            out[f.name] = f.write(&v, w);
        return out;
    }
};

} // namespace vx
