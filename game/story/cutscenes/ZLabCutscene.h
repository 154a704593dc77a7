#pragma once
// The lab finale, led by "Z!": after "Yes" a swarm of sparks crosses the
// screen faster and faster while a yellow flash pulses ever quicker; a final
// yellow flash gives way to a tube with rising bubbles; the picture fades to
// black, the credits fade in and the story flag "VitalFlare" is set.
//
// Sparks and bubbles are kept in pools and reused, first in first out, once
// they have left the screen. A pool never holds more than maxSparks sparks or
// maxBubbles bubbles: when the swarm is that large a launch waits for a spark
// to come back, so the swarm's size does not follow the frame rate once the
// gap between launches is shorter than a frame.
//
// The object itself carries the closing panel: an image, black, behind the
// lab's pictures and in front of the credits, which the final fade takes away.

#include <deque>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "game/story/cutscenes/DialogueCutscene.h"

namespace vx {

class Image;
class Text;
class ZLabBubble;
class ZLabSpark;

class ZLabCutscene : public DialogueCutscene {
    VX_COMPONENT(ZLabCutscene, DialogueCutscene)
public:
    static constexpr const char* CREDITS_FLAG = "VitalFlare";

    TemplateRef zLabSparkObject, zLabBubbleObject;
    Ref<SceneObject> sparkParent, bubbleParent; // containers; the pools live as long as they do
    Ref<SceneObject> tube;
    Ref<Image> yellowFlash; // yellow, and at last black
    std::vector<Ref<Text>> creditsTexts;
    std::vector<Ref<Image>> creditsImages; // at least one: the fade-in watches the first
    int maxSparks = 160, maxBubbles = 40;

    std::deque<Ref<ZLabSpark>> freeSparks;
    std::deque<Ref<ZLabBubble>> freeBubbles;
    float sparkSpeed = 160; // of the next spark, UI units a second
    float sparkDelay = 2;   // seconds between two sparks
    int sparksMade = 0, bubblesMade = 0;

    const char* Speaker() const override { return "Z!"; }

    void StartSparks();
    void SwarmSound();
    void FlashYellow();
    void FadeOut();
    void ShowCredits();
    void SparkFree(ZLabSpark* spark);
    void BubbleFree(ZLabBubble* bubble);

    static void Describe(TypeBuilder<ZLabCutscene>& t);

private:
    Routine SwarmSparks();
    Routine SpeedUpSparks();
    Routine GlowYellow();
    Routine FadeToTube();
    Routine TubeBubbles();
    Routine FadeToCredits();
    Routine FadeInCredits();
    ZLabSpark* TakeSpark();
    ZLabBubble* TakeBubble();
    void ColourCredits(Color colour);
    void RemoveObject(Ref<SceneObject>& object);
};

} // namespace vx
