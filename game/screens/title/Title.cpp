/*
 * Opens the title panel after a delay and then animates its three lines. Awake silences the music,
 * hides the object and schedules ShowMenu; once the panel has opened, OnOpened starts ShowText,
 * which runs the lines in order and starts the music between the first and the third. The flicker
 * of the second line runs as a routine of its own beside it.
 */
#include "game/screens/title/Title.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/progress/SaveData.h"
#include "game/services/SoundManager.h"

namespace vx {

VX_REGISTER_COMPONENT(Title)

void Title::Describe(TypeBuilder<Title>& t) {
    t.Field("titleLine1", &Title::titleLine1)
        .Field("titleLine2", &Title::titleLine2)
        .Field("titleLine3", &Title::titleLine3)
        .Field("openDelay", &Title::openDelay);
    t.Method("ShowMenu", &Title::ShowMenu);
}

namespace {
// The two colours differ only in alpha, so a line can be made invisible while its object stays
// active.
constexpr Color CLEAR{1, 1, 1, 0}, WHITE{1, 1, 1, 1};
void Tint(const Ref<Text>& label, Color color) {
    if (Text* text = label.Get()) text->SetColor(color);
}
} // namespace

void Title::Awake() {
    World& world = Object().GetWorld();
    if (SceneObject* o = world.FindWithTag("SoundManager")) soundManager = o->GetComponent<SoundManager>();
    if (SceneObject* o = world.FindWithTag("GameData")) saveData = o->GetComponent<SaveData>();
    if (SoundManager* sounds = soundManager.Get()) sounds->StopMusic();
    Object().SetActive(false);
    // The object is already inactive here, so the opening relies on the delayed call still
    // arriving. The name must match the one registered in Describe.
    Invoke("ShowMenu", openDelay);
}

void Title::ShowMenu() {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound("menuOpen");
    OpenMenu();
}

void Title::OnOpened() {
    FramedMenu::OnOpened();
    StartRoutine("ShowText", ShowText());
}

void Title::ActivateContents(bool active) {
    for (const Ref<Text>* line : {&titleLine1, &titleLine2, &titleLine3})
        if (Text* text = line->Get()) text->Object().SetActive(active);
}

// For "ABCD" with typed 1 the result is "A_" and two spaces, four characters like the full text.
// With typed 3 it is "ABC_" without padding. The comparison keeps the unsigned subtraction from
// wrapping when typed reaches the length.
std::string Title::Cursor(const std::string& full, std::size_t typed) {
    const std::size_t rest = full.size() > typed ? full.size() - typed - 1 : 0;
    return full.substr(0, typed) + "_" + std::string(rest, ' ');
}

// "Big Sign" becomes "Big" and five spaces, keeping its eight characters. A text without a space
// comes back unchanged.
std::string Title::FirstWordOnly(const std::string& twoWords) {
    const auto space = twoWords.find(' ');
    if (space == std::string::npos) return twoWords;
    return twoWords.substr(0, space) + std::string(twoWords.size() - space, ' ');
}

void Title::PlayOverlay(const char* clip) {
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSoundOverlay(clip);
}

Routine Title::ShowText() {
    Tint(titleLine2, CLEAR);
    Tint(titleLine3, CLEAR);
    Text* first = titleLine1.Get();
    // The label's own text is the script for the typing, so it must be copied before the label is
    // emptied.
    const std::string full = first ? first->GetText() : std::string();
    if (first) first->SetText("");
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (Text* line = titleLine1.Get()) line->SetText(Cursor(full, i));
        co_await WaitRealSeconds(CHARACTER_SECONDS);
        // This text has no padding, but the next pass replaces it before another wait; only the
        // last one, the full line, stays.
        if (Text* line = titleLine1.Get()) line->SetText(full.substr(0, i + 1));
        PlayOverlay("menuCharacter");
    }
    co_await WaitRealSeconds(MUSIC_PAUSE);
    const SaveData* save = saveData.Get();
    if (save && save->GetBoolOption("DisableFlickering"))
        Tint(titleLine2, WHITE);
    else
        StartRoutine("FlickerText", FlickerText());
    if (SoundManager* sounds = soundManager.Get()) sounds->PlayMusic("musMenu");
    co_await WaitRealSeconds(THIRD_LINE_PAUSE);
    if (Text* third = titleLine3.Get()) {
        const std::string words = third->GetText();
        third->SetText(FirstWordOnly(words));
        third->SetColor(WHITE);
        if (SoundManager* sounds = soundManager.Get()) sounds->PlayMenuSound("menuGearPress");
        co_await WaitRealSeconds(0.1);
        if (Text* line = titleLine3.Get()) line->SetText(words);
    }
}

Routine Title::FlickerText() {
    while (true) {
        PlayOverlay("menuFlicker");
        Tint(titleLine2, WHITE);
        // Lit for a random 0.1 to 1 second, then dark until the next frame. Unlike the typing,
        // this wait is in scaled time.
        co_await WaitSeconds(GetEngine().GetRandom().Range(0.1f, 1.0f));
        Tint(titleLine2, CLEAR);
        co_await NextFrame();
    }
}

} // namespace vx
