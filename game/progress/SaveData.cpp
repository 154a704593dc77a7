/*
 * Holds the player's progress (levels, answers, options and flags) and keeps it in step with the
 * save file. Awake sets up the sibling components, then loads the file or starts a fresh save;
 * Start marks the data as created, after which later copies remove themselves. Changes to levels,
 * flags and options go through methods that write the whole save again when something new was
 * recorded. Failures are logged and also left as a notice for the player, which TakeNotice hands
 * over once.
 */
#include "game/progress/SaveData.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/serial/DataFolder.h"
#include "game/progress/LastingObjects.h"
#include "game/progress/QuestionData.h"
#include "game/progress/SaveFile.h"
#include "game/progress/TempData.h"
#include "game/progress/TestData.h"
#include "game/progress/UnlockData.h"

namespace vx {

VX_REGISTER_COMPONENT(SaveData)

bool& SaveData::Created(Engine& engine) {
    return engine.ClassFlag("SaveData.created");
}

void SaveData::Awake() {
    Engine& engine = GetEngine();
    // A second game-data object, as when the scene that brings it loads again, removes itself here
    // before it can read or reset anything.
    if (Created(engine)) {
        Object().GetWorld().Remove(&Object());
        return;
    }
    Object().GetWorld().KeepAcrossLoads(&Object());
    tempData = GetComponent<TempData>();
    optionsCanvas = FindLasting(Object().GetWorld(), Lasting::OPTIONS_CANVAS);
    engine.GetInput().SetSimulateMouseWithTouches(false);
    // The siblings set up first, whatever their order on the object: a reset
    // below recomputes security and trust from the catalogue and the questions.
    if (auto* tests = GetComponent<TestData>()) tests->Setup();
    if (auto* questions = GetComponent<QuestionData>()) questions->Setup();
    if (tempData) tempData->Setup();
    // Load returns false both for a missing file and for an unreadable one, so either way play
    // begins from a reset.
    if (!Load()) ResetSave();
}

// Raised here and not in Awake, because QuestionData::Setup does nothing once the flag is up;
// raising it before the siblings were set up would leave the first object's question table empty.
void SaveData::Start() {
    Created(GetEngine()) = true;
}

bool SaveData::Load() {
    DataFolder* folder = GetEngine().Get<DataFolder>();
    // Having no save yet is the normal first run, so it passes without a report or notice.
    if (!folder || !folder->Exists(SaveFile::FILE_NAME)) return false;
    std::string error;
    SaveObject read;
    auto bytes = folder->Read(SaveFile::FILE_NAME, SaveFile::MAX_BYTES, error);
    // Decoding goes into a local object, so a file that fails partway leaves the members
    // untouched.
    if (bytes && SaveFile::Decode(*bytes, read, error)) {
        levels = std::move(read.levels);
        answers = std::move(read.answers);
        options = std::move(read.options);
        flags = std::move(read.flags);
        return true;
    }
    // Never overwrite a save that cannot be read: move it aside for repair first.
    std::string path = folder->FilePath(SaveFile::FILE_NAME).string();
    std::string asideError;
    if (auto aside = folder->KeepAside(SaveFile::FILE_NAME, asideError)) {
        GetEngine().Log().Report(path + ": cannot be read (" + error + "); it is kept as " + *aside +
                                 " and the game starts from a fresh save");
        Tell("Your saved progress could not be read, so the game starts afresh. The old file is kept as " +
             folder->FilePath(*aside).string() + ".");
    } else {
        // The old file is still in place, so this blocks every Save for the rest of the run;
        // otherwise the reset that follows a failed load would overwrite it at once.
        keepUnreadable_ = true;
        GetEngine().Log().Report(path + ": cannot be read (" + error + ") and cannot be moved aside (" +
                                 asideError +
                                 "); the game starts from a fresh save that is not written this run");
        Tell("Your saved progress could not be read. It is left untouched at " + path +
             ", and nothing you do now will be saved.");
    }
    return false;
}

void SaveData::Save() {
    DataFolder* folder = GetEngine().Get<DataFolder>();
    if (!folder || keepUnreadable_) return;
    std::string error;
    if (folder->Write(SaveFile::FILE_NAME, SaveFile::Encode(levels, answers, options, flags), error)) return;
    GetEngine().Log().Report(folder->FilePath(SaveFile::FILE_NAME).string() + ": progress not saved: " + error);
    // Each failed write is logged, but the player is told only the first time, since Save runs
    // after many small changes.
    if (!writeFailureTold_) {
        writeFailureTold_ = true;
        Tell("Your progress cannot be saved: the folder " + folder->Path().string() +
             " cannot be written to. You can play on, but nothing is kept after you quit.");
    }
}

// Holds a single message: a newer one replaces one that has not been taken yet.
void SaveData::Tell(std::string message) {
    notice_ = std::move(message);
}

std::string SaveData::TakeNotice() {
    // Empties the notice while returning it, so a second call yields an empty string.
    return std::exchange(notice_, std::string());
}

void SaveData::ResetSave() {
    levels.clear();
    answers.clear();
    options.clear();
    flags.clear();
    // The options panel stores every default and saves once; without one, save here.
    bool panelSaves = false;
    if (SceneObject* panel = optionsCanvas.Get()) {
        for (const auto& c : panel->Components())
            panelSaves = panelSaves || c->Type().FindMethod("ResetToDefault");
        if (panelSaves) panel->SendMessage("ResetToDefault", std::any(true));
    }
    if (!panelSaves) Save();
    // Runs after the lists are emptied, so that security and trust do not keep values from the
    // progress just cleared.
    if (TempData* temp = tempData.Get()) {
        temp->UpdateSecurity();
        temp->UpdateTrust();
    }
}

// Adds an incomplete record on the first entry only; entering a completed test again leaves its
// record as it is.
void SaveData::InitLevel(const std::string& name) {
    if (GetLevel(name)) return;
    levels.emplace_back(name);
    Save();
}

const LevelSave* SaveData::GetLevel(const Test& test) const {
    return GetLevel(test.Name());
}

const LevelSave* SaveData::GetLevel(std::string_view name) const {
    for (const LevelSave& l : levels)
        if (l.name == name) return &l;
    return nullptr;
}

bool SaveData::CheckTestComplete(const Test& test) const {
    const LevelSave* l = GetLevel(test);
    return l && l->Complete();
}

// Null entries are skipped, so an empty list, or one holding only nulls, counts as complete.
bool SaveData::CheckTestsComplete(const std::vector<const Test*>& tests) const {
    for (const Test* t : tests)
        if (t && !CheckTestComplete(*t)) return false;
    return true;
}

// New means unlocked but never entered: any record, complete or not, ends it. Without an
// UnlockData component each test counts as unlocked.
bool SaveData::CheckTestNew(const Test& test) const {
    if (GetLevel(test)) return false;
    const UnlockData* unlocks = GetComponent<UnlockData>();
    return !unlocks || unlocks->CheckUnlocked(test);
}

bool SaveData::CheckTestsNew(const std::vector<const Test*>& tests) const {
    for (const Test* t : tests)
        if (t && CheckTestNew(*t)) return true;
    return false;
}

// A test completed without having been entered gets its record first, so it is saved twice: once
// as incomplete by InitLevel and once as complete at the end.
void SaveData::CompleteTest(const Test& test) {
    std::string name = test.Name();
    if (!GetLevel(name)) InitLevel(name);
    LevelSave* record = nullptr;
    for (LevelSave& l : levels)
        if (l.name == name) {
            record = &l;
            break;
        }
    // Completing a test again stops here, so its rewards are applied and saved only the first
    // time.
    if (!record || record->Complete()) return;
    record->SetComplete();
    if (TempData* temp = tempData.Get()) {
        if (test.securityReward > 0) temp->UpdateSecurity();
        if (!test.trustReward.empty()) temp->UpdateTrust(test.trustReward);
    }
    Save();
}

bool SaveData::CheckFlag(std::string_view flag) const {
    // An empty name means no flag is required and counts as set; for the same reason AddFlag never
    // stores one.
    if (flag.empty()) return true;
    for (const std::string& f : flags)
        if (f == flag) return true;
    return false;
}

void SaveData::AddFlag(const std::string& flag) {
    if (CheckFlag(flag)) return;
    flags.push_back(flag);
    Save();
}

OptionSave* SaveData::FindOption(std::string_view name) {
    for (OptionSave& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

bool SaveData::GetBoolOption(std::string_view name) const {
    // An option that was never stored reads as false, just as one stored as false does.
    for (const OptionSave& o : options)
        if (o.name == name) return o.boolValue;
    return false;
}

float SaveData::GetFloatOption(std::string_view name) const {
    for (const OptionSave& o : options)
        if (o.name == name) return o.floatValue;
    return 0;
}

void SaveData::SetOption(const std::string& name, bool value, bool saveImmediately) {
    if (OptionSave* o = FindOption(name)) {
        // An unchanged value returns before the save, so setting the same value again writes
        // nothing, even with saveImmediately.
        if (o->boolValue == value) return;
        o->boolValue = value;
    } else {
        options.emplace_back(name, value);
    }
    if (saveImmediately) Save();
}

void SaveData::SetOption(const std::string& name, float value, bool saveImmediately) {
    if (OptionSave* o = FindOption(name)) {
        if (o->floatValue == value) return;
        o->floatValue = value;
    } else {
        options.emplace_back(name, value);
    }
    // With saveImmediately false the change stays in memory until a later Save, which lets a
    // caller set several options and write once.
    if (saveImmediately) Save();
}

} // namespace vx
