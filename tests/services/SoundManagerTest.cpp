/*
 * Drives a SoundManager in a headless engine and measures what its music, sound and menu players
 * really put out. The mixer is rendered by hand, so playback moves forward by exactly the seconds
 * a test asks for, and constant-valued clips make the output level a plain sum of clip value times
 * volume. Managers are built bare or with three players wired in, depending on whether the test
 * listens to them. The save and panel objects must exist before the manager, because it registers
 * with the panel on creation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"

namespace vx::test {

/// Stands in for the options panel: keeps what is registered with it.
class ListenerSink : public Component {
    VX_COMPONENT(ListenerSink, Component)
public:
    // Callbacks are stored rather than run, so a test decides when the options are confirmed and
    // can still call one after the manager has been removed.
    std::vector<std::function<void()>> persistent;
    void AddPersistentListener(std::function<void()> callback) { persistent.push_back(std::move(callback)); }
    static void Describe(TypeBuilder<ListenerSink>& t) {
        // Publishing the method by name lets the manager register here without knowing this class.
        t.Method("AddPersistentListener", &ListenerSink::AddPersistentListener);
    }
};
VX_REGISTER_COMPONENT(ListenerSink)

namespace {

constexpr int RATE = 48000;

// Makes a two-channel clip in which every sample has the same value, so a measured level doesn't
// depend on the moment it is taken. The default 2 seconds give 2 × 48000 × 2 = 192000 values.
AudioClipRef Constant(const char* path, float value, double seconds = 2.0) {
    return AudioClip::FromSamples(path,
                                  std::vector<float>(static_cast<std::size_t>(seconds * RATE) * 2, value));
}

struct SoundManagerTest : ::testing::Test {
    HeadlessDriver driver{{FindContentRoot(nullptr)}};
    // Members are initialised in declaration order: the mixer needs the driver's engine, and the
    // listener below needs the mixer.
    AudioMixer& mixer = InstallAudio(driver.GetEngine(), nullptr);
    AudioListener& listener = mixer.Listener();
    SaveData* save = nullptr;
    ListenerSink* panel = nullptr;

    SoundManagerTest() { driver.GetEngine().Log().SetEcho(false); }

    void MakeGameData() {
        SceneObject* data = driver.GetWorld().CreateObject("GameData");
        data->tag = "GameData";
        save = data->AddComponent<SaveData>();
    }
    void MakePanel() {
        SceneObject* o = driver.GetWorld().CreateObject("OptionsCanvas");
        o->tag = "OptionsCanvas";
        panel = o->AddComponent<ListenerSink>();
    }
    /// A manager built as a scene would hold it: players first, then the manager's creation.
    SoundManager* MakeManager(const char* name = "SoundManager") {
        auto root = driver.GetWorld().CreateDetached(name);
        root->tag = "SoundManager";
        auto* manager = root->AddComponent<SoundManager>();
        // Adding the component while the object is detached delays the manager's creation until
        // the world adopts it. The move empties root, so the manager is read back from the object
        // that Adopt returns.
        SceneObject* r = driver.GetWorld().Adopt(std::move(root));
        manager = r->GetComponent<SoundManager>();
        return manager;
    }
    /// A manager whose players are added after creation (for volume checks in code).
    SoundManager* MakeWiredManager() {
        SoundManager* m = MakeManager();
        World& world = driver.GetWorld();
        auto player = [&](const char* name) {
            AudioSource* s = world.CreateObject(name, &m->Object())->AddComponent<AudioSource>();
            return Ref<AudioSource>(s);
        };
        m->musicPlayer = player("Music");
        m->soundPlayer = player("Sound");
        m->menuSoundPlayer = player("Menu");
        // Music and menu sounds bypass the listener's volume and pause while the sound player
        // obeys both. The Template test checks the shipped prefab for the same flags.
        m->musicPlayer->ignoreListenerPause = m->musicPlayer->ignoreListenerVolume = true;
        m->menuSoundPlayer->ignoreListenerPause = m->menuSoundPlayer->ignoreListenerVolume = true;
        return m;
    }
    // Renders a short stretch and returns the first channel of its last frame, which is the value
    // at size - 2 in interleaved stereo. Each call also moves playback on, so clips must outlast
    // all the calls of a test.
    float Level(double seconds = 0.01) {
        auto out = mixer.RenderSeconds(seconds);
        return out.empty() ? 0.0f : out[out.size() - 2];
    }
};

TEST_F(SoundManagerTest, Template_setsEveryClipField_andTheMusicAndMenuPlayersIgnoreTheListener) {
    auto t = driver.GetEngine().Assets().Load<Template>("prefabs/persistent/SoundManager");
    ASSERT_TRUE(t);
    SceneObject* made = t->Instantiate(driver.GetEngine(), nullptr);
    ASSERT_TRUE(made);
    auto* m = made->GetComponent<SoundManager>();
    ASSERT_TRUE(m);
    EXPECT_EQ(made->tag, "SoundManager");
    // Walks the manager's own table of names and member pointers, so a clip field added to the
    // table is checked here without a change to the test.
    for (const SoundManager::ClipField& c : SoundManager::CLIPS) {
        const AudioClipRef& clip = m->*c.member;
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->Name(), c.name) << "each field holds the clip of its own name";
        EXPECT_EQ(m->Clip(c.name), clip);
    }
    ASSERT_TRUE(m->musicPlayer && m->soundPlayer && m->menuSoundPlayer);
    for (AudioSource* s : {m->musicPlayer.Get(), m->menuSoundPlayer.Get()})
        EXPECT_TRUE(s->ignoreListenerPause && s->ignoreListenerVolume) << s->Object().name;
    EXPECT_FALSE(m->soundPlayer->ignoreListenerPause || m->soundPlayer->ignoreListenerVolume);
    EXPECT_TRUE(m->musicPlayer->loop);
    EXPECT_EQ(m->Clip("noSuchClip"), nullptr);
}

TEST_F(SoundManagerTest,
       Volumes_musicAndMenuAtTheirOwnVolume_oneShotsScaledTwice_pauseSilencesOnlyTheSoundPlayer) {
    SoundManager* m = MakeWiredManager();
    // The sound volume reaches the listener as well as the sound player, which is why a one-shot
    // is scaled twice: 0.4 × 0.5 × 0.5 = 0.1.
    m->SetSoundVolume(0.5f);
    m->SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(listener.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.8f);

    m->PlayMusic(Constant("t/music", 0.1f));
    m->PlayMenuSound(Constant("t/menu", 0.2f));
    m->PlaySound(Constant("t/sound", 0.4f));
    // 0.1 × 0.8 + 0.2 × 0.5 + 0.4 × 0.5 × 0.5
    EXPECT_NEAR(Level(), 0.08f + 0.1f + 0.1f, 1e-3);

    // Pausing the listener takes away the sound player's 0.1, so the level drops from 0.28 to
    // 0.18.
    m->SetAudioPaused(true);
    EXPECT_TRUE(listener.Paused());
    EXPECT_NEAR(Level(), 0.08f + 0.1f, 1e-3) << "music and interface sounds go on while paused";
    m->SetAudioPaused(false);

    // The level volume changes the listener and the sound player: 0.4 × 0.25 × 0.25 = 0.025, for a
    // total of 0.205. SoundVolume still reports the 0.5 set before.
    m->SetLevelVolume(0.25f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 0.5f) << "the level volume leaves the menu player";
    EXPECT_NEAR(Level(), 0.08f + 0.1f + 0.4f * 0.25f * 0.25f, 1e-3);
}

TEST_F(SoundManagerTest, LoadVolumes_readsTheStoredOptions_andFollowsConfirmedOptionsThroughThePanel) {
    MakeGameData();
    MakePanel();
    save->SetOption("soundVolume", 0.3f, false);
    save->SetOption("musicVolume", 0.6f, false);
    SoundManager* m = MakeWiredManager();
    // The players were wired in after the manager's creation, so the stored volumes have to be
    // loaded explicitly to reach them.
    m->LoadVolumes();
    EXPECT_FLOAT_EQ(m->SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(m->soundPlayer->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(listener.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.6f);

    ASSERT_EQ(panel->persistent.size(), 1u) << "registered once, on creation";
    save->SetOption("musicVolume", 0.2f, false);
    // Calls the registered callback as the panel would when options are confirmed; the manager
    // must then read the changed option again.
    panel->persistent[0]();
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.2f);
    driver.GetWorld().RemoveNow(&m->Object());
    panel->persistent[0](); // the manager is gone: nothing happens
}

struct MusicCase {
    const char* name;
    bool sameClip;
    bool pausedBefore;
    bool expectRestart;
};

TEST_F(SoundManagerTest, PlayMusic_sameClipContinues_anotherClipStartsFromZero) {
    const MusicCase cases[] = {
        {"sameClipPlaying", true, false, false},
        {"sameClipPaused", true, true, false},
        {"otherClip", false, false, true},
    };
    AudioClipRef menu = Constant("t/musMenu", 0.1f, 4.0), office = Constant("t/musOffice", 0.1f, 4.0);
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Created returns a reference to the engine's flag, which the previous case left set. A
        // manager built while it is set counts as a later copy and removes itself.
        SoundManager::Created(driver.GetEngine()) = false; // each case is a first manager
        SoundManager* m = MakeWiredManager();
        m->PlayMusic(menu);
        // Half a second into a four-second clip tells the outcomes apart: music that continues
        // stands at 0.5, music that restarts at 0.
        mixer.RenderSeconds(0.5);
        if (c.pausedBefore) m->musicPlayer->Pause();
        m->PlayMusic(c.sameClip ? menu : office);
        EXPECT_TRUE(m->musicPlayer->IsPlaying());
        EXPECT_NEAR(m->MusicTime(), c.expectRestart ? 0.0 : 0.5, 1e-3);
        driver.GetWorld().RemoveNow(&m->Object());
    }
}

TEST_F(SoundManagerTest, PlayMusicFromATime_andUnknownNamesLeaveTheMusicAlone) {
    SoundManager* m = MakeWiredManager();
    m->musMenu = Constant("t/musMenu", 0.1f, 4.0);
    m->PlayMusic("musMenu");
    mixer.RenderSeconds(0.25);
    m->PlayMusic("noSuchMusic");
    EXPECT_TRUE(m->musicPlayer->IsPlaying());
    EXPECT_NEAR(m->MusicTime(), 0.25, 1e-3);
    // Naming the clip that is already playing would let it continue, but an explicit start time
    // moves it to 1.5 seconds.
    m->PlayMusic("musMenu", 1.5f);
    EXPECT_NEAR(m->MusicTime(), 1.5, 1e-3);
    EXPECT_TRUE(m->musicPlayer->IsPlaying());
}

TEST_F(SoundManagerTest, MenuSound_replacesTheInterfaceSound_overlayPlaysOverIt) {
    SoundManager* m = MakeWiredManager();
    // At full volume the measured levels are the clip values themselves: 0.1 + 0.2 = 0.3 with the
    // overlay, then 0.05 + 0.2 = 0.25 after the replacement.
    m->SetSoundVolume(1);
    m->PlayMenuSound(Constant("t/a", 0.1f), true);
    EXPECT_TRUE(m->MenuSoundLooping());
    m->PlayMenuSoundOverlay(Constant("t/b", 0.2f));
    EXPECT_NEAR(Level(), 0.3f, 1e-3);
    m->PlayMenuSound(Constant("t/c", 0.05f));
    EXPECT_FALSE(m->MenuSoundLooping());
    EXPECT_NEAR(Level(), 0.25f, 1e-3) << "the overlay goes on, the replaced sound stops";
    m->StopMenuSound();
    EXPECT_FALSE(m->MenuSoundPlaying());
}

TEST_F(SoundManagerTest, LaterCopies_removeThemselves_theFirstStaysAcrossLoads) {
    SoundManager* first = MakeManager("First");
    SoundManager* second = MakeManager("Second");
    // Refs turn false when their object goes, so they can be tested after the removal, when a raw
    // pointer would dangle.
    Ref<SoundManager> firstRef(first), secondRef(second);
    EXPECT_TRUE(SoundManager::Created(driver.GetEngine()));
    // A later copy isn't gone at once; running a frame lets its removal take effect.
    driver.Frame();
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);
    driver.GetWorld().RemoveSceneObjects();
    EXPECT_TRUE(firstRef) << "kept across scene loads";
    EXPECT_EQ(driver.GetWorld().FindWithTag("SoundManager"), &first->Object());
}

} // namespace
} // namespace vx::test
