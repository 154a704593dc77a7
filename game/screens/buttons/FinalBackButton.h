#pragma once
// The back button at the end of a story: after its delay it fades in (20
// frames, to 95 % of its images' alpha); pressed, it fades the whole screen to
// black over 5 seconds while, once the story allows it (`blueprintFlag`), a
// blueprint figure walks in from the right edge and turns to the player; half
// a second after the fade the scene changes. No click sound: the silence is
// the point.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "game/screens/buttons/BackButton.h"

namespace vx {

class Animator;
class Image;

class FinalBackButton : public BackButton {
    VX_COMPONENT(FinalBackButton, BackButton)
public:
    static constexpr float FADE_SECONDS = 5.0f;
    static constexpr float EXIT_DELAY = 0.5f;

    Ref<Image> fadePanel;      // full screen, shown by the fade
    Ref<Animator> blueprint;   // the figure ("walk" bool, "turn" trigger); a world object
    std::string blueprintFlag; // the figure comes once this flag is set (empty: always)
    float delaySeconds = 0;    // scaled seconds before the button appears; 0: shown from the start

    /// The back button's step; with a delay, hides itself and calls Activate after it.
    void Start() override;
    /// Shows the button and fades it in.
    void Activate();
    /// Disables the button, fades out and, with the flag set, brings the figure.
    void Clicked() override;
    /// Reloads the volumes from the options and changes scene.
    void ExitScene();

    static void Describe(TypeBuilder<FinalBackButton>& t);

private:
    Routine FadeIn();
    Routine FadeOut();
    Routine MoveBlueprint();
};

} // namespace vx
