#pragma once
// A cutscene scene played as the game plays it, headless (ScreenRun), with a
// sound log standing in for the sound manager where a test listens to what
// the cutscene plays, and a player who talks through every dialogue.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/interfaces/LevelSounds.h"
#include "game/story/cutscenes/Cutscene.h"
#include "game/story/cutscenes/CutsceneSounds.h"
#include "game/story/dialogue/DialogueBox.h"
#include "game/story/panels/MenuSounds.h"
#include "tests/support/ScreenRun.h"

namespace vx::test {

/// Every sound asked for, with the scaled time of the frame it was asked in.
class SoundLog : public Component, public LevelSounds, public MenuSounds, public CutsceneSounds {
    VX_COMPONENT(SoundLog, Component)
public:
    struct Heard {
        double at;
        std::string how, clip; // how: "sound", "menu", "music", "overlay"
    };
    std::vector<Heard> heard;
    float musicVolume = 1, menuVolume = 1;

    /// The scaled times at which `clip` was played that way.
    std::vector<double> Times(std::string_view clip, std::string_view how = "sound") const {
        std::vector<double> out;
        for (const Heard& h : heard)
            if (h.clip == clip && h.how == how) out.push_back(h.at);
        return out;
    }

    void PlayMusic(std::string_view clip) override { Note("music", clip); }
    void PlayMusic(std::string_view clip, float) override { Note("music", clip); }
    float MusicTime() const override { return 0; }
    void SetMusicTime(float) override {}
    void StopMusic() override { Note("music", "stop"); }
    void PlaySound(std::string_view clip, float) override { Note("sound", clip); }
    void PlayMenuSoundOverlay(std::string_view clip) override { Note("overlay", clip); }
    bool MenuSoundLooping() const override { return false; }
    void StopMenuSound() override {}
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override {}
    void SetAudioPaused(bool) override {}
    void PlayMenuSound(std::string_view clip) override { Note("menu", clip); }
    void PlayMenuLoop(std::string_view clip, bool) override { Note("menu", clip); }
    float MusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float v) override { musicVolume = v; }
    void LoadVolumes() override { musicVolume = menuVolume = 1; }
    void SetMenuPlayerVolume(float v) override { menuVolume = v; }

private:
    void Note(const char* how, std::string_view clip) {
        heard.push_back({GetEngine().GetTime().TimeSinceStart(), how, std::string(clip)});
    }
};

struct CutsceneRun {
    ScreenRun game;
    Ref<SoundLog> log;

    explicit CutsceneRun(int width = 1920, int height = 1080) : game(width, height) {
        // Where the cutscenes lead, as empty scenes: these tests are about the way there.
        for (const char* next : {"Office", "ModeSelect", "ZSparkedTests"})
            game.AddScene(next, R"({ "kind": "scene", "version": 1, "objects": [] })");
    }

    /// Boots with these flags in the save and goes to `scene` as the game does.
    bool Start(const std::string& scene, const std::vector<std::string>& flags) {
        if (!game.Start("Boot")) return false;
        game.Frames(2);
        for (const std::string& flag : flags) game.Save()->AddFlag(flag);
        if (!game.Driver().LoadScene(scene)) return false;
        game.Frames(1);
        return true;
    }
    /// Points the scene's cutscene at a sound log from now on.
    SoundLog& Listen() {
        SceneObject* o = game.GetWorld().CreateObject("SoundLog");
        log = o->AddComponent<SoundLog>();
        for (Cutscene* c : game.GetWorld().FindComponents<Cutscene>(true)) c->soundManager = o;
        return *log;
    }
    World& GetWorld() { return game.GetWorld(); }
    double Now() { return game.GetEngine().GetTime().TimeSinceStart(); }
    template <class T> T* Find() { return game.GetWorld().FindComponent<T>(true); }

    /// The dialogue box on screen, or nullptr.
    DialogueBox* Box() {
        for (DialogueBox* box : game.GetWorld().FindComponents<DialogueBox>())
            if (!box->Object().PendingRemoval() && box->Object().ActiveInHierarchy()) return box;
        return nullptr;
    }
    std::string Line() {
        DialogueBox* box = Box();
        return box && box->dialogueText ? box->dialogueText->GetText() : std::string();
    }
    /// Waits out the box's lock, then presses the named button ("Left" is "Yes", "Right" is "No").
    bool Answer(const std::string& button) {
        game.Seconds(0.6);
        return game.Press(button);
    }
    /// Talks through every line until no box is left: continues, and answers questions with
    /// `choice` ("Left" for "Yes"). False if a box stays stuck.
    bool TalkThrough(const std::string& choice = "Left", int limit = 40) {
        for (int i = 0; i < limit; ++i) {
            DialogueBox* box = Box();
            if (!box) return true;
            const bool asks = box->leftButton && box->leftButton->Object().ActiveSelf();
            if (!Answer(asks ? choice : "Middle")) return false;
            game.Frames(15); // the box closes, or the next one opens
        }
        return Box() == nullptr;
    }
    /// Runs until a box is on screen; false when none comes within `seconds`.
    bool UntilTalk(double seconds = 30) {
        return game.FramesUntil([&] { return Box() != nullptr; }, static_cast<int>(seconds / 0.02)) >= 0;
    }
};

} // namespace vx::test
