/*
 * Plays the game's music, interface sounds and level sounds through three separate players and
 * keeps their volumes in line with the stored options. Callers pass either a clip or the name of a
 * clip field, which Clip looks up in the CLIPS table before the clip overload does the work. Awake
 * finds the save data, registers LoadVolumes with the options panel and then applies the volumes,
 * so later confirmed changes arrive through the callback. Calls that need a player do nothing when
 * it is absent, and the getters then return zero or false.
 */
#include "game/services/SoundManager.h"

#include <any>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/SaveData.h"

namespace vx {

VX_REGISTER_COMPONENT(SoundManager)

#define VX_CLIP(field)                                                                                       \
    { #field, &SoundManager::field }
const SoundManager::ClipField SoundManager::CLIPS[CLIP_COUNT] = {
    VX_CLIP(musMenu),
    VX_CLIP(musTestPrimary),
    VX_CLIP(musTestAquatic),
    VX_CLIP(musTestUnstable),
    VX_CLIP(musOffice),
    VX_CLIP(transitionClose),
    VX_CLIP(transitionOpen),
    VX_CLIP(menuOpen),
    VX_CLIP(menuClose),
    VX_CLIP(menuSelect),
    VX_CLIP(menuCancel),
    VX_CLIP(menuContinue),
    VX_CLIP(menuToggle),
    VX_CLIP(menuInvalid),
    VX_CLIP(menuGearTurn),
    VX_CLIP(menuGearPress),
    VX_CLIP(menuCharacter),
    VX_CLIP(menuFlicker),
    VX_CLIP(testWin),
    VX_CLIP(testFailReset),
    VX_CLIP(testZoomIn),
    VX_CLIP(testZoomOut),
    VX_CLIP(testPause),
    VX_CLIP(testPlay),
    VX_CLIP(testSpeedUp),
    VX_CLIP(progressSecurityIncrease),
    VX_CLIP(progressTrustIncrease),
    VX_CLIP(progressTrustMax),
    VX_CLIP(progressNewUnlock),
    VX_CLIP(generatorOpen),
    VX_CLIP(generatorClose),
    VX_CLIP(exitComplete),
    VX_CLIP(blueprintLand),
    VX_CLIP(blueprintStep),
    VX_CLIP(blueprintConveyor),
    VX_CLIP(blueprintSplash),
    VX_CLIP(blueprintBridge),
    VX_CLIP(blueprintPropeller),
    VX_CLIP(blueprintPropellerRise),
    VX_CLIP(blueprintMagnetic),
    VX_CLIP(blueprintHover),
    VX_CLIP(blueprintAgainstConveyor),
    VX_CLIP(blueprintExplodeTick),
    VX_CLIP(blueprintExplode),
    VX_CLIP(blueprintUpgrade),
    VX_CLIP(blueprintUpgradeInvalid),
    VX_CLIP(blueprintDiscard),
    VX_CLIP(blueprintOutOfBounds),
    VX_CLIP(blueprintUnstable1),
    VX_CLIP(blueprintUnstable2),
    VX_CLIP(blueprintUnstable4),
    VX_CLIP(blueprintStartLaunch),
    VX_CLIP(blueprintLaunch),
    VX_CLIP(blueprintTurn),
    VX_CLIP(elevatorOn),
    VX_CLIP(elevatorOff),
    VX_CLIP(elevatorMove),
    VX_CLIP(waterJet),
    VX_CLIP(cutsceneAppear),
    VX_CLIP(cutsceneSpark),
    VX_CLIP(cutsceneHelmet),
    VX_CLIP(cutsceneInfuse),
    VX_CLIP(cutsceneGlow),
    VX_CLIP(cutsceneFlash),
    VX_CLIP(cutsceneSwarm),
    VX_CLIP(cutsceneFade),
    VX_CLIP(cutsceneTube),
    VX_CLIP(cutsceneElectrode),
};
#undef VX_CLIP

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
    t.Field("musicPlayer", &SoundManager::musicPlayer);
    t.Field("soundPlayer", &SoundManager::soundPlayer);
    t.Field("menuSoundPlayer", &SoundManager::menuSoundPlayer);
    // The same table serves registration here and lookup in Clip, so a new clip needs a field, a
    // VX_CLIP entry and a higher CLIP_COUNT. Too many entries do not compile, but too few leave a
    // null name at the end, which both loops would read.
    for (const ClipField& c : CLIPS)
        t.Field(c.name, c.member);
    t.Method("LoadVolumes", &SoundManager::LoadVolumes);
    t.Method("StopMusic", &SoundManager::StopMusic);
}

bool& SoundManager::Created(Engine& engine) {
    return engine.ClassFlag("SoundManager.created");
}

void SoundManager::Awake() {
    if (!KeepFirstCopy()) return;
    Engine& engine = GetEngine();
    World& world = engine.GetWorld();
    // These two keep sounding while the options panel or a scene change pauses the listener, and
    // the listener's volume does not scale them.
    for (AudioSource* player : {menuSoundPlayer.Get(), musicPlayer.Get()})
        if (player) player->ignoreListenerPause = player->ignoreListenerVolume = true;
    // Has to come before LoadVolumes, which leaves the volumes alone when there is no save data.
    saveData = FindLasting<SaveData>(world, Lasting::GAME_DATA);
    ListenToOptions();
    LoadVolumes();
}

void SoundManager::ListenToOptions() {
    SceneObject* panel = FindLasting(GetEngine().GetWorld(), Lasting::OPTIONS_CANVAS);
    if (!panel) return;
    // The type is spelled out so that the std::any below holds a std::function<void()>, the
    // parameter type of AddPersistentListener; with auto it would hold the lambda's own type. The
    // callback keeps a Ref and tests it, since the list may outlive this component.
    std::function<void()> reload = [self = Ref<SoundManager>(this)] {
        if (self) self->LoadVolumes();
    };
    panel->SendMessage("AddPersistentListener", std::any(reload));
}

// ---- Volumes --------------------------------------------------------------

float SoundManager::SoundVolume() const {
    // Read from the menu player because SetLevelVolume does not touch it, so the answer stays the
    // same while the level's volume is changed for a time.
    const AudioSource* menu = menuSoundPlayer.Get();
    return menu ? menu->Volume() : 0;
}

void SoundManager::SetSoundVolume(float volume) {
    if (AudioSource* menu = menuSoundPlayer.Get()) menu->SetVolume(volume);
    SetLevelVolume(volume);
}

float SoundManager::MusicVolume() const {
    const AudioSource* music = musicPlayer.Get();
    return music ? music->Volume() : 0;
}

void SoundManager::SetMusicVolume(float volume) {
    if (AudioSource* music = musicPlayer.Get()) music->SetVolume(volume);
}

void SoundManager::SetMenuPlayerVolume(float volume) {
    if (AudioSource* menu = menuSoundPlayer.Get()) menu->SetVolume(volume);
}

// Runs at creation, after a confirm through the registered callback, and on cancel, where it
// undoes volumes that were changed but not stored.
void SoundManager::LoadVolumes() {
    const SaveData* data = saveData.Get();
    if (!data) return;
    SetSoundVolume(data->GetFloatOption("soundVolume"));
    SetMusicVolume(data->GetFloatOption("musicVolume"));
}

void SoundManager::SetLevelVolume(float volume) {
    // At a volume of 0.5 a one-shot on the sound player comes out at 0.5 x 0.5 = 0.25, while other
    // scene sources that follow the listener are scaled by 0.5 once.
    if (AudioSource* sound = soundPlayer.Get()) sound->SetVolume(volume);
    if (AudioListener* listener = GetEngine().Get<AudioListener>()) listener->SetVolume(volume);
}

void SoundManager::SetAudioPaused(bool paused) {
    if (AudioListener* listener = GetEngine().Get<AudioListener>()) listener->SetPaused(paused);
}

// ---- Music ----------------------------------------------------------------

void SoundManager::PlayMusic(AudioClipRef clip) {
    AudioSource* music = musicPlayer.Get();
    if (!music) return;
    // Stopping on a different clip makes the next test fail, so the switch goes ahead. If A plays
    // and A is asked for, nothing changes; if B is asked for, A stops and B starts; if A is set
    // but stopped, it starts again.
    if (music->Clip() != clip) music->Stop();
    if (music->IsPlaying()) return;
    SwitchMusic(*music, std::move(clip));
    music->Play();
}

void SoundManager::PlayMusic(AudioClipRef clip, float startSeconds) {
    AudioSource* music = musicPlayer.Get();
    if (!music) return;
    // There is no test for the same clip here: the caller wants a position, so music that already
    // plays jumps to startSeconds.
    SwitchMusic(*music, std::move(clip));
    music->SetPlayPosition(startSeconds);
    music->Play();
}

// A name that is no clip field plays nothing (rather than stopping the music).
void SoundManager::PlayMusic(std::string_view clip) {
    if (AudioClipRef c = Clip(clip)) PlayMusic(std::move(c));
}

void SoundManager::PlayMusic(std::string_view clip, float startSeconds) {
    if (AudioClipRef c = Clip(clip)) PlayMusic(std::move(c), startSeconds);
}

// The clip that is already set is not released, because its samples are about to be played again.
void SoundManager::SwitchMusic(AudioSource& music, AudioClipRef clip) {
    // Only the piece that plays is held: the one before lets its samples go (some
    // 6 MB a piece) and the new one starts being made in the background, where
    // anything will hear it (the level runner has no mixer).
    if (music.Clip() && music.Clip() != clip) music.Clip()->Release();
    if (clip && GetEngine().Get<AudioMixer>()) clip->Prepare();
    // Comes last, as the move leaves clip empty and the lines above still need it.
    music.SetClip(std::move(clip));
}

float SoundManager::MusicTime() const {
    const AudioSource* music = musicPlayer.Get();
    return music ? static_cast<float>(music->PlayPosition()) : 0;
}

void SoundManager::SetMusicTime(float seconds) {
    if (AudioSource* music = musicPlayer.Get()) music->SetPlayPosition(seconds);
}

void SoundManager::StopMusic() {
    if (AudioSource* music = musicPlayer.Get()) music->Stop();
}

// ---- Sounds ---------------------------------------------------------------

void SoundManager::PlaySound(AudioClipRef clip, float volumeScale) {
    if (AudioSource* sound = soundPlayer.Get()) sound->PlayOneShot(std::move(clip), volumeScale);
}

void SoundManager::PlaySound(std::string_view clip, float volumeScale) {
    PlaySound(Clip(clip), volumeScale);
}

void SoundManager::PlayMenuSound(AudioClipRef clip, bool loop) {
    AudioSource* menu = menuSoundPlayer.Get();
    if (!menu) return;
    // Set on each call, so a one-off sound also ends the looping left by the sound before it.
    menu->loop = loop;
    menu->SetClip(std::move(clip));
    menu->Play();
}

void SoundManager::PlayMenuSound(std::string_view clip) {
    PlayMenuSound(Clip(clip), false);
}

void SoundManager::PlayMenuSound(std::string_view clip, bool loop) {
    PlayMenuSound(Clip(clip), loop);
}

// Leaves the player's clip and loop flag as they are, so a looping interface sound carries on
// underneath.
void SoundManager::PlayMenuSoundOverlay(AudioClipRef clip) {
    if (AudioSource* menu = menuSoundPlayer.Get()) menu->PlayOneShot(std::move(clip));
}

void SoundManager::PlayMenuSoundOverlay(std::string_view clip) {
    PlayMenuSoundOverlay(Clip(clip));
}

// Tells how the last PlayMenuSound was asked to play, not whether it still sounds: StopMenuSound
// leaves the flag set. MenuSoundPlaying answers the other question.
bool SoundManager::MenuSoundLooping() const {
    const AudioSource* menu = menuSoundPlayer.Get();
    return menu && menu->loop;
}

bool SoundManager::MenuSoundPlaying() const {
    const AudioSource* menu = menuSoundPlayer.Get();
    return menu && menu->IsPlaying();
}

void SoundManager::StopMenuSound() {
    if (AudioSource* menu = menuSoundPlayer.Get()) menu->Stop();
}

// The match is exact, including case: "musMenu" finds its field, "MusMenu" finds none. A field
// that holds no clip gives nullptr as well, so callers cannot tell the two cases apart.
AudioClipRef SoundManager::Clip(std::string_view name) const {
    for (const ClipField& c : CLIPS)
        if (name == c.name) return this->*c.member;
    return nullptr;
}

} // namespace vx
