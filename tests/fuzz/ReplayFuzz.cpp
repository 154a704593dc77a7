// The replay reader: a replay, or a refusal with a reason; actions in frame order.

#include "engine/assets/Json.h"
#include "game/sim/Replay.h"
#include "tests/fuzz/FuzzTarget.h"

VX_FUZZ_TARGET(Replay) {
    std::string error;
    auto doc = vx::ParseJson(vx::fuzz::Text(data, size), "fuzz.json", error);
    vx::fuzz::RequireReason(doc.has_value(), error);
    if (!doc) return 0;
    auto replay = vx::Replay::FromJson(*doc, "fuzz.json", error);
    vx::fuzz::RequireReason(replay.has_value(), error);
    if (replay)
        for (std::size_t i = 0; i < replay->actions.size(); ++i)
            if (replay->actions[i].frame < 0 || (i && replay->actions[i].frame < replay->actions[i - 1].frame))
                std::abort();
    return 0;
}
