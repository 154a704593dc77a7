#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"

namespace vx {

void SdlInput::Poll(Engine& engine, float pixelsPerPoint) {
    Input& input = engine.GetInput();
    const float height = static_cast<float>(input.ScreenHeight());
    std::vector<Touch> frame;
    // Fingers still down from before are stationary unless an event says otherwise.
    for (auto& [id, t] : down_) {
        t.phase = TouchPhase::STATIONARY;
        t.deltaPosition = {};
    }
    auto update = [&](long long id, Vec2 pos, TouchPhase phase) {
        Touch& t = down_[id];
        if (phase == TouchPhase::BEGAN) t = Touch{static_cast<int>(id), phase, pos, {}};
        else {
            t.deltaPosition += pos - t.position;
            t.position = pos;
            if (t.phase != TouchPhase::BEGAN || phase != TouchPhase::MOVED) t.phase = phase;
        }
    };
    std::vector<long long> ended;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: engine.RequestQuit(); break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE && (e.key.keysym.mod & KMOD_CTRL)) engine.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                update(0, {e.button.x * pixelsPerPoint, height - e.button.y * pixelsPerPoint}, TouchPhase::BEGAN);
            break;
        case SDL_MOUSEMOTION:
            if (down_.count(0) && (e.motion.state & SDL_BUTTON_LMASK))
                update(0, {e.motion.x * pixelsPerPoint, height - e.motion.y * pixelsPerPoint}, TouchPhase::MOVED);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && down_.count(0)) {
                update(0, {e.button.x * pixelsPerPoint, height - e.button.y * pixelsPerPoint}, TouchPhase::ENDED);
                ended.push_back(0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long id = 1 + static_cast<long long>(e.tfinger.fingerId & 0xffff);
            Vec2 pos{e.tfinger.x * input.ScreenWidth(), height - e.tfinger.y * height};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::BEGAN
                               : e.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                        : TouchPhase::MOVED;
            if (phase != TouchPhase::BEGAN && !down_.count(id)) break;
            update(id, pos, phase);
            if (phase == TouchPhase::ENDED) ended.push_back(id);
            break;
        }
        default: break;
        }
    }
    for (auto& [id, t] : down_) frame.push_back(t);
    for (long long id : ended) down_.erase(id);
    input.SetTouches(std::move(frame));
}

} // namespace vx
