#pragma once
// What a component on a UI object tells the layout about that object's size:
// its minimum, preferred and flexible size per axis (0 width, 1 height). A
// negative value means "no opinion". When several components of one object
// answer, the highest priority wins (layout elements 1, everything else 0);
// among equal priorities the largest value wins.
//
// Layout controllers (layout groups, size fitters) set rectangles; groups set
// their children's, fitters their own object's.

namespace vx {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Called children first, before the sizes on `axis` are read; the rectangle
    /// width is already final when axis 1 is calculated.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

class LayoutController {
public:
    virtual ~LayoutController() = default;
    /// Called parents first, after every input of `axis` has been calculated.
    virtual void SetLayout(int axis) = 0;
    /// Controllers of an object's own size run before those of its children's.
    virtual bool ControlsSelf() const { return false; }
};

} // namespace vx
