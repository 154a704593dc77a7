#pragma once
// A UI picture: a sprite (or a plain colour when there is none) drawn into the
// rectangle, either stretched (SIMPLE, optionally keeping the sprite's shape)
// or nine-sliced (SLICED: the corners keep their size, the edges stretch along
// one axis and the centre along both).
//
// Hits: a raycast target is hit anywhere in its rectangle, unless
// alphaHitTestMinimumThreshold is above 0: then only where the sprite's alpha
// is at least that value.
//
// Layout: prefers the sprite's size (SLICED: the size of its borders).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiEnumCodec.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/SpriteTarget.h"

namespace vx {

template <class T> class TypeBuilder;

class Image : public SpriteTarget, public Graphic, public LayoutSource {
    VX_COMPONENT(Image, SpriteTarget)
public:
    enum class ImageType { SIMPLE, SLICED };
    /// Canvas units per world unit of a sprite: a sprite at 100 pixels per unit
    /// shows one user unit of its picture as one canvas unit.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100;

    void SetSprite(std::shared_ptr<const Sprite> sprite) override;
    const std::shared_ptr<const Sprite>& GetSprite() const override { return sprite_; }
    ImageType GetImageType() const { return type_; }
    void SetImageType(ImageType type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    float AlphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitTestMinimumThreshold_ = threshold; }

    // Graphic
    Component& GraphicComponent() override { return *this; }
    void Paint(UiPainter& painter, const RectTransform& rect, float alpha) override;
    bool HitsPoint(const RectTransform& rect, Vec2 local) const override;

    // LayoutSource
    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

    static void Describe(TypeBuilder<Image>& t);

private:
    /// The part of the rectangle the picture covers (smaller when keeping the shape).
    UiRect DrawnRect(const RectTransform& rect) const;
    /// The sprite's borders in canvas units, shrunk to fit into `size`.
    void BordersFor(Vec2 size, float out[4]) const;
    void PaintSliced(UiPainter& painter, const RectTransform& rect, Color color);
    /// A point of the rectangle as a fraction of the sprite (0..1 from the top left).
    Vec2 SpritePointAt(const UiRect& drawn, Vec2 local) const;

    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::SIMPLE;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float alphaHitTestMinimumThreshold_ = 0;
};

template <> struct UiEnumNames<Image::ImageType> {
    static constexpr const char* NAMES[] = {"Simple", "Sliced"};
};

} // namespace vx
