#pragma once
// The one-line dialogue a locked selection button keeps ready: a box made from
// a panel template under the button's nearest canvas, with the line and an
// "OK" button (sound "menuClose"), hidden until the button is pressed. Shared
// by the zone, mode and experiment buttons.

#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/progress/Dialogue.h"

namespace vx {

class Component;
class DialogueBox;
class Engine;
class SceneObject;
class SoundManager;

namespace LockedDialogue {

/// Builds the box under the nearest canvas above `owner` (or its parent), fills it and hides it.
/// Without a template it uses the game's usual dialogue box; nullptr when that holds no box.
DialogueBox* Create(Component& owner, const TemplateRef& boxTemplate, const std::string& speaker,
                    const Dialogue& line, std::function<void()> onOk);

/// Shows the box and opens it; does nothing without one.
void Show(DialogueBox* box);

/// A locked button pressed where the game stops for its line: the game pauses,
/// "menuInvalid" plays and the box opens.
void ShowPaused(Engine& engine, SoundManager* sounds, DialogueBox* box);
/// "OK" on such a line: the box closes (kept for the next press) and the game runs again.
void CloseResumed(Engine& engine, SoundManager* sounds, DialogueBox* box);

/// The scene object a selection button's panels go under: its nearest canvas, else its parent.
SceneObject* PanelParent(Component& owner);

} // namespace LockedDialogue
} // namespace vx
