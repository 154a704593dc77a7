#pragma once
// A part of the engine that joins the frame loop at fixed points: the platform
// backends (input, drawing), 2D physics (trigger contacts), animation. Systems
// run in the order they were added.

namespace vx {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: read input, screen size.
    virtual void BeginFrame(Engine&) {}
    /// After every FixedUpdate of a simulation step, before step routines resume.
    virtual void AfterFixedUpdate(Engine&) {}
    /// After Update and the frame's routines and delayed calls.
    virtual void Animate(Engine&) {}
    /// Draw the frame.
    virtual void Draw(Engine&) {}
};

} // namespace vx
