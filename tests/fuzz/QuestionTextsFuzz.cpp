// The question texts reader: every problem is reported, and what reads can be looked up.

#include "engine/assets/Json.h"
#include "game/progress/QuestionTexts.h"
#include "tests/fuzz/FuzzTarget.h"

VX_FUZZ_TARGET(QuestionTexts) {
    std::string error;
    auto doc = vx::ParseJson(vx::fuzz::Text(data, size), "fuzz.json", error);
    vx::fuzz::RequireReason(doc.has_value(), error);
    if (!doc) return 0;
    vx::QuestionTexts texts;
    std::vector<std::string> errors;
    texts.Read(*doc, "fuzz.json", errors);
    for (int number = 0; number < 64; ++number)
        if (const auto* entry = texts.Find(number); entry && entry->text.empty()) std::abort();
    return 0;
}
