/*
 * Merges what the enabled layout sources on one object report into a single minimum, preferred and
 * flexible size, and tells whether the object is laid out at all. The single-size functions each
 * walk the components through Resolve, while SizesOf gathers all three in one walk. Both apply the
 * same priority rule, so a change to one must be made in the other.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace vx::LayoutUtility {
namespace {

template <class Read> float Resolve(const RectTransform& rect, float fallback, Read read) {
    float result = fallback;
    int best = -1000;
    for (const auto& c : rect.Object().Components()) {
        if (!c->Enabled()) continue;
        auto* source = dynamic_cast<const LayoutSource*>(c.get());
        if (!source) continue;
        float value = read(*source);
        // Skipped before its priority counts: with 50 and 80 at priority 0 and -1 at priority 1
        // the result is 80, but with 30 at priority 1 it is 30.
        if (value < 0) continue;
        int priority = source->LayoutPriority();
        if (priority > best) {
            best = priority;
            result = value;
        } else if (priority == best && value > result) {
            result = value;
        }
    }
    return result;
}

} // namespace

float MinSize(const RectTransform& rect, int axis) {
    return Resolve(rect, 0, [axis](const LayoutSource& s) { return s.MinSize(axis); });
}

float PreferredSize(const RectTransform& rect, int axis) {
    float preferred = Resolve(rect, 0, [axis](const LayoutSource& s) { return s.PreferredSize(axis); });
    return std::max(MinSize(rect, axis), preferred);
}

float FlexibleSize(const RectTransform& rect, int axis) {
    return Resolve(rect, 0, [axis](const LayoutSource& s) { return s.FlexibleSize(axis); });
}

Sizes SizesOf(const RectTransform& rect, int axis) {
    // Each size tracks its own best priority, so the minimum may come from one component and the
    // preferred size from another.
    struct Best {
        float value = 0;
        int priority = -1000;
        void Offer(float v, int p) {
            if (v < 0) return;
            if (p > priority)
                priority = p, value = v;
            else if (p == priority && v > value)
                value = v;
        }
    } min, preferred, flexible;
    for (const auto& c : rect.Object().Components()) {
        if (!c->Enabled()) continue;
        auto* source = dynamic_cast<const LayoutSource*>(c.get());
        if (!source) continue;
        const int p = source->LayoutPriority();
        min.Offer(source->MinSize(axis), p);
        preferred.Offer(source->PreferredSize(axis), p);
        flexible.Offer(source->FlexibleSize(axis), p);
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool TakesPart(const RectTransform& rect) {
    // An object waiting for removal gives up its place at once.
    if (!rect.Object().ActiveInHierarchy() || rect.Object().PendingRemoval()) return false;
    auto* element = rect.GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its object is placed as usual.
    return !(element && element->Enabled() && element->IgnoreLayout());
}

} // namespace vx::LayoutUtility
