#pragma once
// The trust gauge: a half-circle meter with a needle at one character's trust,
// the trust as "X's Trust: 42%" under it, a second needle left at the old value
// while the trust rises, and a third that shows what a question needs while the
// label flashes "(Need 65%)". Needles turn 1.8 degrees clockwise per percent from
// their rest orientation (0 %: pointing left; 100 %: a half turn, pointing right).
// Displayed numbers are truncated toward zero.
//
// The rise counts rendered frames and the flash waits real seconds, so both run
// while the game is paused (in the office and on the win screen it always is).
// Within one display's life the shown trust only goes up.

#include <memory>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/story/office/TrustMeter.h"

namespace vx {

class Image;
class Sprite;
class TempData;
class Text;

class TrustDisplay : public Component, public TrustMeter {
    VX_COMPONENT(TrustDisplay, Component)
public:
    // Template values.
    Ref<Image> trustPointer;    // the needle at the displayed trust
    Ref<Image> trustOldPointer; // left at the old value while the trust rises
    Ref<Image> trustReqPointer; // at a question's requirement
    Ref<Text> trustText;
    std::shared_ptr<const Sprite> meterSprite;      // below 100 %
    std::shared_ptr<const Sprite> blankMeterSprite; // at 100 %, and for "Z!"
    float increaseFrames = 60;
    float flashSeconds = 0.4f; // each half of the requirement flash, real seconds
    Color trustReqColor{1, 0.25f, 0.25f, 1};
    Color fullTrustColor{1, 0.84f, 0.3f, 1};

    // Found on creation.
    Ref<SceneObject> soundManager; // tag "SoundManager"
    Ref<TempData> tempData;        // tag "GameData"
    Ref<Image> meterBg;            // the own image
    Color defaultTextColor{1, 1, 1, 1};

    // State.
    std::string character;
    float trust = 0, targetTrust = 0, trustInterval = 0;
    std::string trustIntroText, trustReqText;

    static constexpr float DEGREES_PER_PERCENT = -1.8f;
    static constexpr const char* INCREASE_ROUTINE = "IncreaseTrust";
    static constexpr const char* FLASH_ROUTINE = "FlashTrustReq";

    void Awake() override;

    /// Shows `trustCharacter`'s current trust, with no animation.
    void SetupTrust(const std::string& trustCharacter) override;
    /// Rises to the character's trust now, when that is higher; while the display
    /// is hidden only the target is taken.
    void UpdateTrust() override;
    /// The requirement needle at `req` and the label flashing "(Need req%)" until HidePointers().
    void ShowTrustReq(float req);
    /// The label back to the plain trust, the flash stopped, the old and requirement needles hidden.
    void HidePointers();
    /// "X's Trust: 42%"; with `increaseColor` the number and "%" bold dark green.
    std::string TrustText(bool increaseColor) const;

    /// The needle's rotation for a value (counter-clockwise degrees).
    static float Angle(float value) { return value * DEGREES_PER_PERCENT; }

    static void Describe(TypeBuilder<TrustDisplay>& t);

private:
    Routine IncreaseTrust();
    Routine FlashTrustReq();
    float CurrentTrust() const;
    void SetLabel(const std::string& text, Color color);
    void SetMeter(const std::shared_ptr<const Sprite>& sprite, Color color);
    static void Point(const Ref<Image>& needle, float value);
    static void Show(const Ref<Image>& needle, bool shown);
    void PlayOverlay(const char* clip);
};

} // namespace vx
