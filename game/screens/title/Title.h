#pragma once
// The animated title: a first line typed one character every tenth of a second
// behind a cursor (padded with spaces so the line keeps its length), a second
// line that flickers like a failing sign (steady with "DisableFlickering"),
// and a third line of two words whose second word lands a moment after the
// first. The menu music starts only once the first line is typed. All waits
// of the typing are real time, so it runs the same at any time scale.

#include <string>

#include "engine/assets/Reflect.h"
#include "game/story/panels/FramedMenu.h"

namespace vx {

class SaveData;
class SoundManager;
class Text;

class Title : public FramedMenu {
    VX_COMPONENT(Title, FramedMenu)
public:
    static constexpr float CHARACTER_SECONDS = 0.1f; // per typed character
    static constexpr float MUSIC_PAUSE = 0.5f;       // after the last character, before the music
    static constexpr float THIRD_LINE_PAUSE = 2.0f;

    Ref<Text> titleLine1, titleLine2, titleLine3;
    float openDelay = 0.5f; // scaled seconds from the scene's start to ShowMenu
    Ref<SoundManager> soundManager;
    Ref<SaveData> saveData;

    /// On creation: stops the music, hides the panel and shows it after openDelay.
    void Awake() override;
    /// Plays "menuOpen" and opens the panel.
    void ShowMenu();
    /// The base's, then the text animation.
    void OnOpened() override;
    /// Shows or hides the three lines (not the base's contents).
    void ActivateContents(bool active) override;

    /// "The first " + "_" + padding: the label while character `typed` is due.
    static std::string Cursor(const std::string& full, std::size_t typed);
    /// The third line as its first word lands: the word, then spaces where the second will be.
    static std::string FirstWordOnly(const std::string& twoWords);

    static void Describe(TypeBuilder<Title>& t);

private:
    Routine ShowText();
    Routine FlickerText();
    void PlayOverlay(const char* clip);
};

} // namespace vx
