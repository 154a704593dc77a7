// How a line of dialogue is read from scene data and level files: a name that
// is no expression loads the line with the expression it had and warns; a
// value of the wrong kind is an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Diagnostics.h"
#include "game/progress/DialogueCodec.h"

namespace vx {
namespace {

TEST(DialogueCodec, read_unknownExpressionWarnsAndKeepsTheLinesExpression_wrongTypesAreErrors) {
    struct Case {
        const char* json;
        int expressionBefore;
        int expression;      // after reading
        const char* error;   // part of the one error, or "" for none
        const char* warning; // part of the one warning, or "" for none
    };
    const Case cases[] = {
        {R"({"text": "Hi.", "expression": "HAPPY"})", 0, Dialogue::HAPPY, "", ""},
        {R"({"text": "Hi."})", 0, Dialogue::DEFAULT, "", ""},
        {R"({"text": "Hi.", "expression": "GRUMPY"})", 0, Dialogue::DEFAULT, "",
         "f.json: line.expression: unknown expression \"GRUMPY\""},
        {R"({"text": "Hi.", "expression": "GRUMPY"})", Dialogue::AWKWARD, Dialogue::AWKWARD, "",
         "keeps AWKWARD"},
        {R"({"text": "Hi.", "expression": "happy"})", 0, Dialogue::DEFAULT, "",
         "unknown expression \"happy\""},
        {R"({"text": "Hi.", "expression": 3})", 0, Dialogue::DEFAULT,
         "f.json: line.expression: expected an expression name", ""},
        {R"({"text": "Hi.", "face": "HAPPY"})", 0, Dialogue::DEFAULT, "unknown field \"face\"", ""},
        {R"("Hi.")", 0, Dialogue::DEFAULT, "expected a line", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Diagnostics log;
        log.SetEcho(false);
        AssetLibrary assets("", log);
        std::vector<std::string> errors;
        FieldReader reader(assets, errors, nullptr, "f.json: line");
        Dialogue line{"", c.expressionBefore};
        FieldCodec<Dialogue>::Read(Json::parse(c.json), line, reader);

        EXPECT_EQ(line.expression, c.expression);
        ASSERT_EQ(errors.size(), *c.error ? 1u : 0u) << ::testing::PrintToString(errors);
        if (*c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
        ASSERT_EQ(log.Messages().size(), *c.warning ? 1u : 0u) << ::testing::PrintToString(log.Messages());
        if (*c.warning) {
            EXPECT_NE(log.Messages()[0].find(c.warning), std::string::npos) << log.Messages()[0];
        }
    }
}

} // namespace
} // namespace vx
