#pragma once
// Everything the game keeps between runs, on the persistent game-data object
// (tag "GameData"): one record per test entered, per question asked of a
// character, per option, and the story flags. Loaded once at start; the whole
// file is rewritten after every change, through the data folder's atomic
// write. Security and trust are not stored: TempData recomputes them.
//
// Records returned by the look-ups stay valid until the next change of the save.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/progress/SaveObject.h"

namespace vx {

class Engine;
class Question;
class TempData;
struct Test;

class SaveData : public Component {
    VX_COMPONENT(SaveData, Component)
public:
    /// The class flag "created": set once the first game-data object has started.
    static bool& Created(Engine& engine);

    std::vector<LevelSave> levels;
    std::vector<AnswerSave> answers;
    std::vector<OptionSave> options;
    std::vector<std::string> flags;
    Ref<SceneObject> optionsCanvas; // the options panel, tag "OptionsCanvas"
    Ref<TempData> tempData;

    /// On creation: a duplicate removes its object; the first copy stays across
    /// scene loads, lets its siblings set up, then loads the save (or resets it).
    void Awake() override;
    /// Before the first frame: sets `created`.
    void Start() override;

    // Levels.
    void InitLevel(const std::string& name);
    const LevelSave* GetLevel(const Test& test) const;
    const LevelSave* GetLevel(std::string_view name) const;
    bool CheckTestComplete(const Test& test) const;
    bool CheckTestsComplete(const std::vector<const Test*>& tests) const;
    bool CheckTestNew(const Test& test) const;
    bool CheckTestsNew(const std::vector<const Test*>& tests) const;
    void CompleteTest(const Test& test);

    // Answers.
    const AnswerSave* GetAnswer(const Question& question, std::string_view character) const;
    const AnswerSave* GetAnswer(std::string_view questionText, std::string_view character) const;
    void AskQuestion(const Question& question, const std::string& character, bool trustReqMet = true);
    bool CheckQuestionAsked(const Question& question, const std::vector<std::string>& characters) const;
    bool CheckQuestionsAsked(const std::vector<const Question*>& questions,
                             const std::vector<std::string>& characters) const;
    bool CheckQuestionCompleted(const Question& question, const std::vector<std::string>& characters) const;
    bool CheckQuestionsCompleted(const std::vector<const Question*>& questions,
                                 const std::vector<std::string>& characters) const;

    // Options.
    bool GetBoolOption(std::string_view name) const;
    float GetFloatOption(std::string_view name) const;
    void SetOption(const std::string& name, bool value, bool saveImmediately);
    void SetOption(const std::string& name, float value, bool saveImmediately);

    // Flags: an empty flag is always "set" and never stored.
    bool CheckFlag(std::string_view flag) const;
    void AddFlag(const std::string& flag);

    // The whole save.
    /// Reads the file; false when there is none or it cannot be read (then it is kept aside).
    bool Load();
    /// Writes the whole file; a failure is reported and the game goes on.
    void Save();
    void ResetSave();

    // What the player must be told.
    /// A short, plain message about the save (it could not be read and was kept
    /// aside, or the data folder cannot be written to), once; empty when there is
    /// nothing new. The transition overlay's notice shows it.
    std::string TakeNotice();

    static void Describe(TypeBuilder<SaveData>& t) {
        t.Method("Save", &SaveData::Save);
        t.Method("ResetSave", &SaveData::ResetSave);
        t.Method("AddFlag", &SaveData::AddFlag);
    }

private:
    OptionSave* FindOption(std::string_view name);
    void Tell(std::string message);
    /// True while an unreadable save could not be moved aside: it must not be overwritten.
    bool keepUnreadable_ = false;
    bool writeFailureTold_ = false; // the player hears of a save that fails once a run
    std::string notice_;            // not yet taken
};

} // namespace vx
