/*
 * Maps direction strings to unit steps, turns and reversals, and sums lists of them into one cell
 * offset. Strings are matched exactly, so an unknown spelling gives a zero step or NONE, not an
 * error. Both list constructors fill the list through Push, and Offset reads it back through
 * operator[].
 */
#include "game/level/grid/Directions.h"

namespace vx {

Vec2i DirectionStep(std::string_view d) {
    if (d == UP) return {0, 1};
    if (d == DOWN) return {0, -1};
    if (d == LEFT) return {-1, 0};
    if (d == RIGHT) return {1, 0};
    return {0, 0};
}

const std::string& RotateCW(std::string_view d) {
    if (d == UP) return RIGHT;
    if (d == RIGHT) return DOWN;
    if (d == DOWN) return LEFT;
    if (d == LEFT) return UP;
    return NONE;
}

const std::string& RotateCCW(std::string_view d) {
    if (d == UP) return LEFT;
    if (d == RIGHT) return UP;
    if (d == DOWN) return RIGHT;
    if (d == LEFT) return DOWN;
    return NONE;
}

const std::string& Flip(std::string_view d) {
    if (d == UP) return DOWN;
    if (d == RIGHT) return LEFT;
    if (d == DOWN) return UP;
    if (d == LEFT) return RIGHT;
    return NONE;
}

const std::string& Rotate(std::string_view d, bool clockwise) {
    return clockwise ? RotateCW(d) : RotateCCW(d);
}

DirectionList::DirectionList(std::initializer_list<std::string_view> steps) {
    for (std::string_view s : steps)
        Push(s);
}

DirectionList::DirectionList(const std::vector<std::string>& steps) {
    for (const std::string& s : steps)
        Push(s);
}

// Keeps only a view, so the characters must outlive the list. The fifth step lands in spill_[0],
// where operator[] looks for index 4.
void DirectionList::Push(std::string_view step) {
    if (count_ < INLINE)
        inline_[count_] = step;
    else
        spill_.push_back(step);
    ++count_;
}

// {UP, RIGHT, UP} sums to (1, 2), in whatever order the steps come.
Vec2i DirectionList::Offset() const {
    Vec2i sum;
    for (std::size_t i = 0; i < count_; ++i)
        sum = sum + DirectionStep((*this)[i]);
    return sum;
}

} // namespace vx
