#pragma once
// How a line of dialogue is written in scene data and level files:
//   { "expression": "HAPPY", "text": "That's the spirit." }
// The expression is named; "expression" may be left out (DEFAULT). A name that
// is no expression is a warning, not an error: the line keeps the expression it
// had (DEFAULT for a new line), so one odd face never keeps a scene from loading.

#include "engine/assets/FieldCodec.h"
#include "game/progress/Dialogue.h"

namespace vx {

template <> struct FieldCodec<Dialogue> {
    static void Read(const Json& j, Dialogue& v, const FieldReader& r) {
        if (!j.is_object())
            return r.Error("expected a line {\"expression\": ..., \"text\": ...}, found " + DescribeJson(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "text") {
                if (!it->is_string())
                    return r.Sub(".text").Error("expected a string, found " + DescribeJson(*it));
                v.text = it->get<std::string>();
            } else if (it.key() == "expression") {
                if (!it->is_string())
                    return r.Sub(".expression").Error("expected an expression name, found " + DescribeJson(*it));
                const int e = Dialogue::ExpressionByName(it->get<std::string>());
                if (e >= 0)
                    v.expression = e;
                else
                    r.Sub(".expression")
                        .Warning("unknown expression " + it->dump() +
                                 " (DEFAULT, HAPPY, UNHAPPY, AWKWARD, THOUGHTFUL or SURPRISED); the line keeps " +
                                 std::string(Dialogue::ExpressionName(v.expression)));
            } else {
                return r.Error("unknown field \"" + it.key() + "\" (a line has \"expression\" and \"text\")");
            }
        }
    }
    static Json Write(const Dialogue& v, const FieldWriter&) {
        return Json{{"expression", std::string(Dialogue::ExpressionName(v.expression))}, {"text", v.text}};
    }
};

} // namespace vx
