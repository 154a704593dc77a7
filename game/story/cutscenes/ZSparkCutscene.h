#pragma once
// The spark in Z's helmet: the helmet appears, a spark spirals clockwise into
// it (80 units a second inwards, 90 degrees a second around), the helmet
// lights up and glows red in pulses; at the red flash the picture goes and a
// second spark flies off to the upper left while the flash fades. The echoing
// menu music closes the scene.

#include <memory>

#include "engine/world/Sprite.h"
#include "game/story/cutscenes/Cutscene.h"

namespace vx {

class Image;

class ZSparkCutscene : public Cutscene {
    VX_COMPONENT(ZSparkCutscene, Cutscene)
public:
    static constexpr float SPIRAL_SPEED = 80;    // units a second towards the centre
    static constexpr float SPIRAL_TURN = -90;    // degrees a second about the centre
    static constexpr float FLY_SPEED = 160;      // the second spark, units a second
    static constexpr float FLY_STOP_X = -320;    // it stops once this far left
    static constexpr float FLY_TARGET_Y = 200;

    Ref<SceneObject> view; // Z's helmet and what goes with it
    Ref<Image> spark;      // spirals into the helmet
    Ref<Image> spark2;     // flies off after the flash
    Ref<Image> helmet;
    Ref<Image> glow;
    Ref<Image> redFlash;
    std::shared_ptr<const Sprite> helmetActiveSprite;

    /// The start hook: silence, the picture hidden.
    void Start() override;
    void CutsceneEnd() override;

    void ShowView();
    void SparkEnter();
    void FlashRed();
    void StartMusic();

    static void Describe(TypeBuilder<ZSparkCutscene>& t);

private:
    Routine SpiralSpark();
    Routine FlashGlow();
    Routine FadeToBlack();
    void SetReverb(bool on);
};

} // namespace vx
