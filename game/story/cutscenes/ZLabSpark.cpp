/*
 * Sends one spark across the canvas and gives it back when it is through. Awake caches the
 * rectangle, the canvas and the proportions; Setup needs the first two and does nothing without
 * them. Setup picks way, size and starting place, then starts MoveAcrossScreen, which moves the
 * spark each frame until it is past the far edge. Both keep the place in at_ and write it to the
 * rectangle.
 */
#include "game/story/cutscenes/ZLabSpark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/cutscenes/ZLabCutscene.h"

namespace vx {

VX_REGISTER_COMPONENT(ZLabSpark)

void ZLabSpark::Describe(TypeBuilder<ZLabSpark>& t) {
    t.Field("moveSpeed", &ZLabSpark::moveSpeed).Field("directionSprites", &ZLabSpark::directionSprites);
}

void ZLabSpark::Awake() {
    rect = GetComponent<RectTransform>();
    if (RectTransform* r = rect.Get()) {
        canvas = r->RootCanvas();
        const Vec2 size = r->SizeDelta();
        // A template without width keeps the ratio 1 instead of dividing by zero.
        if (size.x > 0) aspect_ = size.y / size.x;
    }
}

void ZLabSpark::Setup(float speed) {
    RectTransform* r = rect.Get();
    Canvas* c = canvas.Get();
    if (!r || !c) return;
    Random& random = GetEngine().GetRandom();
    const float width = static_cast<float>(random.Range(40, 60));
    const float height = width * aspect_;
    static constexpr int VERT[] = {1, -1, 0, 0}, HOR[] = {0, 0, 1, -1}; // up, down, right, left
    // One index, 0 to 3, picks the same way from VERT, HOR and directionSprites, so all three must
    // keep one order.
    const int d = random.Range(0, 4);
    vertMult = VERT[d], horMult = HOR[d];
    // Pointing the way it flies, the streak trailing behind: its own picture for
    // the way, or the template's turned. size_ is what it covers on screen.
    size_ = vertMult != 0 ? Vec2{height, width} : Vec2{width, height};
    Image* image = GetComponent<Image>();
    if (directionSprites.size() == 4 && image && directionSprites[d]) {
        image->SetSprite(directionSprites[d]);
        r->SetSizeDelta(size_);
    } else {
        r->SetSizeDelta({width, height});
        // Right gives 0 degrees, up 90, left 180 and down -90, so the template's picture has to
        // point right. The size stays unswapped here because the turn itself swaps the sides on
        // screen.
        r->SetLocalRotation(std::atan2(static_cast<float>(vertMult), static_cast<float>(horMult)) * 180 /
                            3.14159265f);
    }
    const Vec2 half = c->Size() * 0.5f;
    // On a 640 by 360 canvas a spark flying up starts with x between -160 and 160 and y at -(180 +
    // size_.y), just out of sight.
    if (vertMult != 0)
        at_ = {random.Range(0.0f, half.x) - half.x / 2, -vertMult * (half.y + size_.y)};
    else
        at_ = {-horMult * (half.x + size_.x), random.Range(0.0f, half.y) - half.y / 2};
    r->SetAnchoredPosition(at_);
    moveSpeed = speed;
    StartRoutine("MoveAcrossScreen", MoveAcrossScreen());
}

Routine ZLabSpark::MoveAcrossScreen() {
    Random& random = GetEngine().GetRandom();
    float wobble = 0;
    for (bool first = true;; first = false) {
        RectTransform* r = rect.Get();
        Canvas* c = canvas.Get();
        if (!r || !c) co_return;
        // The drift changes by at most 1 a frame and stays within 2 either way, so the path bends
        // gradually instead of jittering.
        if (!first) wobble = std::clamp(wobble + random.Range(-1.0f, 1.0f), -MAX_WOBBLE, MAX_WOBBLE);
        const Vec2 half = c->Size() * 0.5f;
        const bool horizontal = horMult != 0;
        const float dir = static_cast<float>(horizontal ? horMult : vertMult);
        const float leave = horizontal ? half.x + size_.x : half.y + size_.y;
        Vec2& at = at_;
        const float along = horizontal ? at.x : at.y;
        // Multiplying by dir lets one test serve both ways: flying left at -400 with leave at 380
        // gives 400 > 380, so it is out.
        if (along * dir > leave) {
            // Hidden before SparkFree, so the finale gets back a spark that is already inactive.
            Object().SetActive(false);
            if (ZLabCutscene* l = lab.Get()) l->SparkFree(this);
            co_return;
        }
        // Heading at least past the far edge, however wide the screen: a spark never stops on it.
        const float target = dir * std::max(TARGET_DISTANCE, leave + 1);
        const float step = moveSpeed * GetEngine().GetTime().DeltaTime();
        if (horizontal) {
            at.x = MoveTowards({at.x, 0, 0}, {target, 0, 0}, step).x;
            at.y += wobble;
        } else {
            at.y = MoveTowards({0, at.y, 0}, {0, target, 0}, step).y;
            at.x += wobble;
        }
        r->SetAnchoredPosition(at);
        co_await NextFrame();
    }
}

} // namespace vx
