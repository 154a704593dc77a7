#pragma once
// The base of the toolbar's three buttons (pause, fast-forward and step, zoom):
// a button laid along the toolbar that shows the end caps matching its shape.
// The toolbar layout sizes it; its creation hook is virtual and every subclass
// runs this one first.

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace vx {

class Generator;
class Level;
class RectTransform;
class SoundManager;

class ToolbarButton : public Component {
    VX_COMPONENT(ToolbarButton, Component)
public:
    std::vector<Ref<SceneObject>> horizontalEnds; // end caps shown when the button is wider than high
    std::vector<Ref<SceneObject>> verticalEnds;   // end caps shown when it is higher than wide
    Ref<Level> level;                             // the level above, found on creation
    Ref<RectTransform> rect;                      // its image's rect transform, found on creation

    /// On creation: finds the level and the button's rect transform.
    void Awake() override;

    /// Sizes the button keeping its anchors and shows the end caps of its shape
    /// (neither set when it is square).
    void Resize(float height, float width);

    static void Describe(TypeBuilder<ToolbarButton>& t);

protected:
    /// The level's sound manager, or nullptr.
    SoundManager* Sounds() const;
    /// The level's generator, or nullptr.
    Generator* LevelGenerator() const;
    /// The level's scene object in `field` (pauseIcon, speedUpButton, ...), or nullptr.
    SceneObject* LevelObject(Ref<SceneObject> Level::*field) const;
    /// The component T on that object, or nullptr.
    template <class T> T* LevelPart(Ref<SceneObject> Level::*field) const {
        SceneObject* o = LevelObject(field);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

/// Shows or hides every object of the list; missing entries are skipped.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown);

} // namespace vx
