#pragma once
// A value that changes over time: (seconds, value) points, joined by straight
// lines (levels, filter mixes) or by exponential curves (frequencies, so that a
// slide moves by equal musical intervals per second). Before the first point and
// after the last the value holds.

#include <utility>
#include <vector>

namespace vx {

class Breakpoints {
public:
    Breakpoints() = default;
    explicit Breakpoints(float constant) { points_.push_back({0.0f, constant}); }

    void Add(float seconds, float value) { points_.push_back({seconds, value}); }
    bool Empty() const { return points_.empty(); }
    bool Constant() const { return points_.size() <= 1; }
    const std::vector<std::pair<float, float>>& Points() const { return points_; }
    float First() const { return points_.empty() ? 0.0f : points_.front().second; }
    /// Multiplies every value (a note's frequency applied to a bend in ratios).
    void Scale(float factor);

    float At(float seconds, bool exponential) const;

private:
    std::vector<std::pair<float, float>> points_;
};

} // namespace vx
