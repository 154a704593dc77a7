#pragma once
// The two door panels of the transition overlay: they slide together from the
// top and the bottom of the screen and apart again, on real time, so they move
// while the game's time stands still. The doors are laid out closed (meeting at
// the middle of the screen); the open positions are worked out again at the
// start of each routine, so they follow the screen height after a rotation.
//
// Each routine notices on the frame after its last move that the doors have
// arrived, and then calls doorCallback.

#include <functional>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Canvas;
class Image;
class SoundManager;

class TransitionDoors : public Component {
    VX_COMPONENT(TransitionDoors, Component)
public:
    Ref<Canvas> canvas; // the overlay canvas: its scale factor turns pixels into canvas units
    Ref<Image> topDoor;
    Ref<Image> bottomDoor;
    float closeSeconds = 0.2f;      // real time
    float openSeconds = 0.3f;       // real time
    Ref<SoundManager> soundManager; // tag "SoundManager"
    float doorX = 0;                // both doors' anchored x (the top door's)
    float topClosedY = 0, bottomClosedY = 0;
    float topOpenY = 0, bottomOpenY = 0;
    float doorHeight = 0; // half the screen height in canvas units
    std::function<void()> doorCallback;

    /// On creation (the first activation): the sound manager and the closed layout.
    void Awake() override;

    void CloseDoors(std::function<void()> callback);
    void OpenDoors(std::function<void()> callback);
    /// Works out the open positions for the current screen and puts the doors open or closed.
    void ResetDoors(bool open);

    static void Describe(TypeBuilder<TransitionDoors>& t);

private:
    Routine Close();
    Routine Open();
    void PlaceDoors(float topY, float bottomY);
    bool TopDoorAbove(float y) const;
    bool TopDoorBelow(float y) const;
    void PlayOverlay(bool closing);
};

} // namespace vx
