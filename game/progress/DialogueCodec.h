#pragma once
// How a line of dialogue is written in scene data and level files:
//   { "expression": "HAPPY", "text": "That's the spirit." }
// The expression is named; "expression" may be left out (DEFAULT).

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
                const int e = it->is_string() ? Dialogue::ExpressionByName(it->get<std::string>()) : -1;
                if (e < 0)
                    return r.Sub(".expression")
                        .Error("expected DEFAULT, HAPPY, UNHAPPY, AWKWARD, THOUGHTFUL or SURPRISED, found " +
                               it->dump());
                v.expression = e;
            } else {
                return r.Error("unknown field \"" + it.key() + "\" (a line has \"expression\" and \"text\")");
            }
        }
    }
    static Json Write(const Dialogue& v, const FieldWriter&) {
        static constexpr const char* NAMES[] = {"DEFAULT", "HAPPY",      "UNHAPPY",
                                                "AWKWARD", "THOUGHTFUL", "SURPRISED"};
        const int e = v.expression >= 0 && v.expression < 6 ? v.expression : 0;
        return Json{{"expression", NAMES[e]}, {"text", v.text}};
    }
};

} // namespace vx
