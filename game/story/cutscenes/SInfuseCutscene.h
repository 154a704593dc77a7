#pragma once
// The spark infusion experiment, led by Q: after Q's question, the two
// electrodes light up one after the other and the chamber with the spark
// appears; then the glows pulse (every 1.025 s, a glow sound each pulse, the
// box's glow 0.16 s behind), the spark shudders ever harder, and a dark red
// overlay fades in over the swarm music until the experiment is stopped and
// the red fades out again.

#include "game/story/cutscenes/DialogueCutscene.h"

namespace vx {

class Image;

class SInfuseCutscene : public DialogueCutscene {
    VX_COMPONENT(SInfuseCutscene, DialogueCutscene)
public:
    static constexpr float BOX_LAG = 0.16f; // the box's glow behind the electrodes', seconds

    Ref<SceneObject> view; // the chamber picture
    Ref<Image> spark;      // inside the chamber; shudders
    Ref<Image> leftGlow, rightGlow, boxGlow;
    Ref<Image> redPanel;
    float sparkShudderOffset = 0; // half-width of the shudder, in UI units

    const char* Speaker() const override { return "Q"; }

    /// The start hook: silence, the chamber and the glows hidden.
    void Start() override;
    void ExitScene() override;
    void CutsceneEnd() override;

    void SetupExperiment();
    void StartGlow();
    void StopExperiment();
    void ResumeMusic();

    static void Describe(TypeBuilder<SInfuseCutscene>& t);

private:
    Routine ShowView();
    Routine FlashGlow();
    Routine ShudderSpark();
    Routine IncreaseShudder();
    Routine FadeInPanel();
    Routine FadeToBlack();
};

} // namespace vx
