/*
 * Exercises the options panel together with the sound manager, the save data, the overlay and the
 * pause state, in a headless engine. The fixture's constructor sets up the services and a source
 * for two scenes built from JSON text; CreateAll loads the first one and fills the pointers that
 * most of the tests use, so it must run before Open or RunUntilClosed. A moved slider reaches the
 * sound manager as a preview, and the save data and the counting folder when the changes are
 * confirmed. Frames and sound advance separately, through the driver and through the mixer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SaveData.h"
#include "game/services/OptionSlider.h"
#include "game/services/OptionToggle.h"
#include "game/services/OptionsCanvas.h"
#include "game/services/SoundManager.h"
#include "game/services/TransitionCanvas.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/progress/GameDataFixture.h"

namespace vx::test {
namespace {

// An option's name with the value it should start with. One table feeds both the generated scene
// and the check of the shipped template.
struct ToggleDefault {
    const char* name;
    bool on;
};
// Adding an option here also changes the count of stored options expected on a first run.
const ToggleDefault TOGGLES[] = {{"DisableFlickering", false},
                                 {"BgAdvance", false},
                                 {"InertialScroll", true},
                                 {"ViewGrid", false},
                                 {"LeftHandToolbar", false}};

std::vector<std::string>* calls = nullptr; // what the plain-function listener writes to
// A plain function has an address that can be compared, so registering it twice can be recognised
// as the same listener. Having no captures, it reaches the log through the pointer above.
void PlainListener() {
    if (calls) calls->push_back("plain");
}

// Each entry begins with a comma because the text is appended after the two sliders in the same
// children list.
std::string Toggles() {
    std::string out;
    for (const ToggleDefault& d : TOGGLES)
        out += std::string(R"(, {"name": ")") + d.name +
               R"(", "components": [{"type": "OptionToggle", "optionName": ")" + d.name +
               R"(", "defaultValue": )" + (d.on ? "true" : "false") +
               R"(}], "children": [{"name": "Control", "components": [{"type": "Toggle"}]}]})";
    return out;
}

/// A first scene with the persistent objects; `withGameData` false: a later scene's copies only.
std::string FirstScene(bool withGameData) {
    // The players are given as object paths, so renaming a child such as Music means changing its
    // path here too.
    std::string sounds = R"({"name": "SoundManager", "tag": "SoundManager", "components": [
        {"type": "SoundManager", "musicPlayer": "SoundManager/Music", "soundPlayer": "SoundManager/Sound",
         "menuSoundPlayer": "SoundManager/Menu", "menuSelect": "audio/menuSelect",
         "menuCancel": "audio/menuCancel", "menuToggle": "audio/menuToggle"}],
      "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                   {"name": "Sound", "components": [{"type": "AudioSource"}]},
                   {"name": "Menu", "components": [{"type": "AudioSource"}]}]})";
    // Bg starts inactive, so the panel begins closed. The same object serves as background element
    // and as the layout whose height is changed.
    std::string panel = R"({"name": "OptionsCanvas", "tag": "OptionsCanvas", "components": [
        {"type": "RectTransform"},
        {"type": "OptionsCanvas", "bgElement": "OptionsCanvas/Bg", "optionsMenuBgLayout": "OptionsCanvas/Bg",
         "closedHeight": 10, "minOpenHeight": 100}],
      "children": [{"name": "Bg", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "LayoutElement"}],
        "children": [
          {"name": "Music", "components": [{"type": "OptionSlider", "isMusicVolume": true, "defaultValue": 0.8}],
           "children": [{"name": "Control", "components": [{"type": "Slider"}]}]},
          {"name": "Sound", "components": [{"type": "OptionSlider", "defaultValue": 0.8}],
           "children": [{"name": "Control", "components": [{"type": "Slider"}]}]})" +
                        Toggles() + "]}]}";
    // The overlay comes from the shipped template, while the sound manager, the panel and the save
    // data are written out here.
    std::string out = R"({"kind": "scene", "version": 1, "objects": [)" + sounds +
                      R"(, {"template": "prefabs/persistent/TransitionCanvas"}, )" + panel;
    if (withGameData)
        out += R"(, {"name": "GameData", "tag": "GameData", "components": [{"type": "SaveData"}]})";
    return out + "]}";
}

struct OptionsTest : ::testing::Test {
    // Owns the engine, and with it the objects that the raw pointers below refer to; none of those
    // may be deleted here.
    std::unique_ptr<HeadlessDriver> driver;
    AudioMixer* mixer = nullptr;
    CountingFolder* folder = nullptr;
    std::filesystem::path dir;
    SoundManager* sounds = nullptr;
    OptionsCanvas* options = nullptr;
    TransitionCanvas* overlay = nullptr;
    SaveData* save = nullptr;
    // Sorted out of the panel's slider list by CreateAll.
    OptionSlider *music = nullptr, *sound = nullptr;
    std::vector<std::string> log;

    OptionsTest() {
        HeadlessDriver::Options o;
        o.contentRoot = FindContentRoot(nullptr);
        driver = std::make_unique<HeadlessDriver>(o);
        Engine& e = driver->GetEngine();
        e.Log().SetEcho(false);
        e.Provide<FontService>(std::make_unique<FakeFont>());
        InstallUi(e);
        mixer = &InstallAudio(e, nullptr);
        std::random_device rd;
        // A random suffix gives each test its own folder, so a save left by another run cannot
        // turn a first run into a later one.
        dir = std::filesystem::temp_directory_path() / ("vornex-options-" + std::to_string(rd()));
        // The engine takes ownership and hands back the base type; the cast is valid because a
        // CountingFolder was just passed in.
        folder = static_cast<CountingFolder*>(e.Provide<DataFolder>(std::make_unique<CountingFolder>(dir)));
        calls = &log;
        // Both names yield the same objects, except that Second comes without the save data, as a
        // later scene would.
        e.Scenes().AddSource([](const std::string& name, std::string& file, std::string& error) {
            std::optional<Json> none;
            if (name != "First" && name != "Second") return none;
            file = name;
            return ParseJson(FirstScene(name == "First"), name, error);
        });
    }
    ~OptionsTest() override {
        // Cleared before the members go: the log is destroyed before the driver, so a listener
        // called during the engine's teardown must not find it.
        calls = nullptr;
        std::error_code ec;
        // The form with an error code does not throw on a failed removal, which matters inside a
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }

    /// Everything a first scene holds, loaded together; the game data comes last.
    void CreateAll() {
        ASSERT_TRUE(driver->LoadScene("First"));
        World& w = driver->GetWorld();
        sounds = w.FindWithTag("SoundManager")->GetComponent<SoundManager>();
        options = w.FindWithTag("OptionsCanvas")->GetComponent<OptionsCanvas>();
        overlay = w.FindWithTag("TransitionCanvas")->GetComponent<TransitionCanvas>();
        save = w.FindWithTag("GameData")->GetComponent<SaveData>();
        // The conditional picks which pointer to assign, so the order of the sliders does not
        // matter. If either kind were missing, its pointer would stay null and the next assertion
        // would stop here.
        for (const Ref<OptionSlider>& s : options->sliders)
            (s->isMusicVolume ? music : sound) = s.Get();
        ASSERT_TRUE(music && sound);
        driver->Frame();
    }
    void RunUntilClosed() {
        // Bounded, so a panel that never closes fails a later check instead of hanging the run.
        for (int i = 0; i < 100 && options->IsOpen(); ++i)
            driver->Frame();
    }
    // Leaves the panel open and the menu player silent. The silence matters, because a slider
    // moved while a menu sound plays does not change the volume yet.
    void Open() {
        options->OpenMenu();
        // This wait is for panels that have contents; without any the loop ends at once and the
        // fixed 20 frames below do the waiting.
        for (int i = 0; i < 100 && !options->contents.empty() && !options->IsOpen(); ++i)
            driver->Frame();
        driver->Frames(20);
        mixer->RenderSeconds(2.0); // the interface sounds played so far have ended
    }
};

TEST_F(OptionsTest, FirstRun_storesEveryDefault_withOneWrite_theSelectSound_andSavingFor03Seconds) {
    CreateAll();
    // Seven options are stored, but the folder is written to once: the defaults are saved
    // together, not one by one.
    EXPECT_EQ(folder->writes, 1);
    EXPECT_FLOAT_EQ(save->GetFloatOption("musicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(save->GetFloatOption("soundVolume"), 0.8f);
    for (const ToggleDefault& d : TOGGLES)
        EXPECT_EQ(save->GetBoolOption(d.name), d.on) << d.name;
    // Two volumes and the five toggles of the table.
    EXPECT_EQ(save->options.size(), 7u);
    EXPECT_EQ(sounds->menuSoundPlayer->Clip(), sounds->menuSelect);
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 0.8f)
        << "the sound manager reloaded the volumes after the confirm";
    EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.8f);
    EXPECT_TRUE(overlay->loadingIcon->ActiveSelf());
    EXPECT_EQ(overlay->loadingText->GetText(), "Saving");
    // At 0.25 seconds the notice is still inside its 0.3; the further 0.1 takes it past the end.
    driver->RunSeconds(0.25);
    EXPECT_TRUE(overlay->loadingIcon->ActiveSelf());
    driver->RunSeconds(0.1);
    EXPECT_FALSE(overlay->loadingIcon->ActiveSelf());
}

TEST_F(OptionsTest, SoundSlider_previewsAndSamples_furtherMovesWaitForTheSampleToEnd_confirmStoresTheLast) {
    CreateAll();
    Open();
    // The first move finds the menu player silent, so it is applied at once and starts the sample
    // that holds back the next ones.
    sound->slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(driver->GetEngine().Get<AudioListener>()->Volume(), 0.5f);
    EXPECT_EQ(sounds->menuSoundPlayer->Clip(), sounds->menuToggle);
    EXPECT_TRUE(sounds->MenuSoundPlaying());

    // Both sliders are moved during the sample: the volumes stay at 0.5 and 0.8 although the
    // sliders already stand at 0.3 and 0.2.
    sound->slider->SetValue(0.3f);
    music->slider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.5f) << "not applied while the sample plays";
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 0.8f);
    // The sample's length plus a small margin, so it has surely ended before the next move.
    mixer->RenderSeconds(sounds->menuToggle->Seconds() + 0.05);
    ASSERT_FALSE(sounds->MenuSoundPlaying());
    sound->slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.4f);

    mixer->RenderSeconds(sounds->menuToggle->Seconds() + 0.05);
    const int writes = folder->writes;
    options->SaveChanges();
    EXPECT_EQ(folder->writes, writes + 1);
    EXPECT_FLOAT_EQ(save->GetFloatOption("soundVolume"), 0.4f);
    // The 0.2 was held back during the sample and never previewed, so this shows that confirming
    // reads the slider and not the volume in use.
    EXPECT_FLOAT_EQ(save->GetFloatOption("musicVolume"), 0.2f) << "the slider's value is stored on confirm";
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 0.2f);
}

TEST_F(OptionsTest, Cancel_restoresTheStoredMusicVolumeAtOnce_andStoresNothing) {
    CreateAll();
    Open();
    music->slider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 0.1f);
    // Counted just before cancelling, so the later comparison covers this step and not the write
    // of the first run.
    const int writes = folder->writes;
    options->CancelChanges();
    // No frame has run since the cancel, so the stored volume must be back before the closing
    // movement starts.
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 0.8f);
    EXPECT_EQ(sounds->menuSoundPlayer->Clip(), sounds->menuCancel);
    EXPECT_FLOAT_EQ(save->GetFloatOption("musicVolume"), 0.8f);
    EXPECT_EQ(folder->writes, writes);
    // Closing takes several frames and must finish before the panel is opened again.
    RunUntilClosed();
    Open();
    EXPECT_FLOAT_EQ(music->slider->Value(), 0.8f) << "the controls show the stored values when reopened";
}

struct OpenCase {
    const char* name;
    // A scale of 0 also stands for a paused game: the test pauses the listener to match it.
    float timeScaleBefore;
    float timeScaleAfter;
    bool pausedAfter;
};

TEST_F(OptionsTest, OpenAndClose_resumesARunningGame_leavesAPausedOnePaused) {
    // Closing must restore what opening found. From 1 the game runs again; from 0 it stays at 0
    // with the sound paused, so leaving the options does not resume a paused level.
    const OpenCase cases[] = {{"fromTitle", 1, 1, false}, {"fromPausedLevel", 0, 0, true}};
    CreateAll();
    Time& time = driver->GetEngine().GetTime();
    AudioListener& listener = *driver->GetEngine().Get<AudioListener>();
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        time.SetTimeScale(c.timeScaleBefore);
        listener.SetPaused(c.timeScaleBefore == 0);
        Open();
        // Open always ends in the same state, whatever the game was doing before: time stopped in
        // both measures and the listener paused.
        EXPECT_EQ(time.TimeScale(), 0.0f);
        EXPECT_EQ(time.FixedDeltaTime(), 0.0f);
        EXPECT_TRUE(listener.Paused());
        EXPECT_TRUE(options->optionsMenuBgLayout || options->IsOpen());
        options->CancelChanges();
        RunUntilClosed();
        EXPECT_FALSE(options->IsOpen());
        EXPECT_TRUE(options->Object().ActiveSelf()) << "the panel's object stays active";
        EXPECT_EQ(time.TimeScale(), c.timeScaleAfter);
        EXPECT_EQ(listener.Paused(), c.pausedAfter);
    }
}

TEST_F(OptionsTest, Listeners_sameFunctionOnce_sceneOnesFirst_clearingKeepsThePersistentOnes) {
    CreateAll();
    // Registered first but expected last, which shows that the order follows the kind of listener
    // and not the time of registration.
    options->AddPersistentListener([this] { log.push_back("persistent"); });
    // Added twice, yet the expected log holds a single "plain".
    options->AddListener(&PlainListener);
    options->AddListener(&PlainListener);
    options->AddListener([this] { log.push_back("scene"); });
    log.clear();
    options->CallListeners();
    // The sound manager's reload comes first among the persistent ones: it registered on creation.
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "scene", "persistent"}));
    // Drops the two scene listeners; the log is emptied as well, so the second call is judged on
    // its own.
    options->ClearListeners();
    log.clear();
    options->CallListeners();
    EXPECT_EQ(log, (std::vector<std::string>{"persistent"}));
}

TEST_F(OptionsTest, Template_hasBothVolumesAndEveryOption_withTheirDefaults) {
    // Loads the shipped template instead of the scene text above. CreateAll is not called, so the
    // fixture's pointers stay null in this test.
    auto t = driver->GetEngine().Assets().Load<Template>("prefabs/persistent/OptionsCanvas");
    ASSERT_TRUE(t);
    SceneObject* made = t->Instantiate(driver->GetEngine(), nullptr);
    ASSERT_TRUE(made);
    auto* panel = made->GetComponent<OptionsCanvas>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->confirmButton && panel->cancelButton && panel->panel && panel->optionsMenuBgLayout);
    ASSERT_EQ(panel->contents.size(), 1u);
    ASSERT_EQ(panel->sliders.size(), 2u);
    // With exactly two sliders, differing flags mean one for music and one for sound, in either
    // order.
    EXPECT_NE(panel->sliders[0]->isMusicVolume, panel->sliders[1]->isMusicVolume);
    for (const Ref<OptionSlider>& s : panel->sliders)
        EXPECT_FLOAT_EQ(s->defaultValue, 0.8f) << s->OptionName();
    // Equal sizes here and exactly one match per name below mean that the template has the table's
    // options and no others.
    ASSERT_EQ(panel->toggles.size(), std::size(TOGGLES));
    for (const ToggleDefault& d : TOGGLES) {
        int found = 0;
        for (const Ref<OptionToggle>& o : panel->toggles)
            if (o->optionName == d.name) {
                ++found;
                EXPECT_EQ(o->defaultValue, d.on) << d.name;
            }
        EXPECT_EQ(found, 1) << d.name;
    }
    // Called before the panel has ever been opened, so the reset has to work on controls that are
    // still hidden.
    panel->ResetToDefault(false);
    for (const Ref<OptionSlider>& s : panel->sliders)
        EXPECT_FLOAT_EQ(s->slider->Value(), 0.8f) << "the hidden controls were set up for the reset";
    panel->OpenMenu();
    driver->Frames(30);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->contents[0]->ActiveInHierarchy());
    panel->CancelChanges();
    driver->Frames(30);
    EXPECT_FALSE(panel->optionsMenuBgLayout->ActiveSelf());
}

TEST_F(OptionsTest, LaterCopies_removeThemselves) {
    CreateAll();
    // A Ref rather than a raw pointer, since it can still be tested after the scene change to see
    // whether the panel survived.
    Ref<OptionsCanvas> first(options);
    ASSERT_TRUE(driver->LoadScene("Second"));
    // The new scene brings its own copy of the panel; the frame gives it time to remove itself
    // before the count.
    driver->Frame();
    EXPECT_TRUE(first);
    EXPECT_EQ(driver->GetWorld().FindAllWithTag("OptionsCanvas").size(), 1u);
    // One panel left is not enough: it must be the first one, not the copy.
    EXPECT_EQ(driver->GetWorld().FindWithTag("OptionsCanvas"), &first->Object());
}

} // namespace
} // namespace vx::test
