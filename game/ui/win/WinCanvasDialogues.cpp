// What the test's character says after a win: the level's own lines, or one
// group drawn at random from a pool that depends on the speaker, their trust
// and the story so far. The texts are scene data; the groups' sizes,
// expressions and the rules that choose between them are fixed here.

#include "engine/core/Engine.h"
#include "game/level/controller/Level.h"
#include "game/progress/Characters.h"
#include "game/progress/TempData.h"
#include "game/ui/win/WinCanvas.h"

namespace vx {

namespace {

using Group = std::vector<Dialogue>;

/// The authored texts with the group's expressions, in order (a missing
/// expression is DEFAULT, a missing text leaves the group shorter).
Group Lines(const std::vector<std::string>& texts, std::initializer_list<int> expressions) {
    Group group;
    auto e = expressions.begin();
    for (const std::string& text : texts) {
        const int expression = e != expressions.end() ? *e++ : Dialogue::DEFAULT;
        if (!text.empty()) group.push_back({text, expression});
    }
    return group;
}

Group Line(const std::string& text, int expression) {
    return Lines({text}, {expression});
}

void Add(std::vector<Group>& pool, Group group) {
    if (!group.empty()) pool.push_back(std::move(group));
}

} // namespace

std::vector<Dialogue> WinCanvas::WinDialogues() {
    if (level && !level->winMessage.empty()) return level->winMessage;

    const std::string character = level ? level->testCharacter : std::string(Characters::Z);
    const bool hardEnough = test && test->difficulty != "Easy";
    auto trust = [this](const char* who) { return tempData ? tempData->Trust(who) : 0.0f; };
    std::vector<Group> pool;
    // Draws one group, each with the same chance; an empty pool says nothing.
    auto draw = [this, &pool]() -> std::vector<Dialogue> {
        if (pool.empty()) return {};
        const int n = static_cast<int>(pool.size());
        return pool[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, n))];
    };

    if (character == Characters::Z) {
        Add(pool, Line(zWinLine, Dialogue::HAPPY));
    } else if (character == Characters::X) {
        if (trust(Characters::X) > HARD_TRUST && hardEnough) {
            Group ingenious = Lines(xIngeniousLines, {Dialogue::DEFAULT, Dialogue::THOUGHTFUL});
            if (!Flag("XCommentIngenious")) {
                SetFlag("XCommentIngenious");
                pool.clear();
                Add(pool, std::move(ingenious));
                return draw();
            }
            Add(pool, std::move(ingenious));
        }
        for (const std::string& text : xWinLines)
            Add(pool, Line(text, Dialogue::HAPPY));
        if (Flag("XExperimentAsked") && !Flag("ZExperimentAgreed"))
            Add(pool, Lines(xExperimentLines, {Dialogue::DEFAULT, Dialogue::HAPPY}));
    } else if (character == Characters::Q) {
        if (Flag("ZSparked")) {
            Group noticed = Lines(qZSparkedLines, {Dialogue::THOUGHTFUL, Dialogue::DEFAULT});
            if (!Flag("QNoticeZSparked")) {
                SetFlag("QNoticeZSparked");
                pool.clear();
                Add(pool, std::move(noticed));
                return draw();
            }
            Add(pool, std::move(noticed));
        }
        if (trust(Characters::Q) > HARD_TRUST && hardEnough) {
            if (!Flag("QCommentIngenious")) {
                Add(pool, Lines(qIngeniousLines, {Dialogue::HAPPY, Dialogue::THOUGHTFUL, Dialogue::AWKWARD}));
                SetFlag("QCommentIngenious");
                return draw();
            }
            if (!qIngeniousLines.empty()) Add(pool, Line(qIngeniousLines.front(), Dialogue::HAPPY));
        }
        for (const std::string& text : qWinLines)
            Add(pool, Line(text, Dialogue::HAPPY));
    } else if (character == Characters::Z_SPARKED) {
        Add(pool, Line(zSparkedWinLine, Dialogue::DEFAULT));
    } else if (character == Characters::S) {
        if (!sWinLine.empty()) Add(pool, Line("<color=red>" + sWinLine + "</color>", Dialogue::DEFAULT));
    } else {
        Add(pool, Line(otherWinLine, Dialogue::DEFAULT));
    }
    return draw();
}

} // namespace vx
