#pragma once
// The engine: its services and the frame loop.
//
// Frame order (Frame(realSeconds)):
//   1. input                       EngineSystem::BeginFrame
//   2. zero or more simulation steps, each:
//        pending Starts → every FixedUpdate → 2D trigger contacts
//        (EngineSystem::AfterFixedUpdate) → routines waiting for a step
//   3. pending Starts
//   4. every Update
//   5. due delayed calls, then routines waiting for a frame, seconds or a condition
//   6. animation update                EngineSystem::Animate
//   7. drawing                         EngineSystem::Draw
//   8. deferred removals, then a finished scene load (which removes the old
//      scene's objects and creates the new ones; their Start comes next frame),
//      then the removals that the new scene's Awake asked for.
//
// Services are explicit members reached through the engine; there are no other
// globals. Everything runs on the one thread that calls Frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vx {

class AssetLibrary;
class SceneManager;

struct EngineConfig {
    std::filesystem::path contentRoot; // the content/ folder
    std::uint32_t seed = 5489u;
    int screenWidth = 1280, screenHeight = 720;
    std::string logPrefix; // the program's name at the start of echoed log lines (Diagnostics::SetPrefix)
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return *world_; }
    Time& GetTime() { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    Diagnostics& Log() { return log_; }
    AssetLibrary& Assets() { return *assets_; }
    SceneManager& Scenes() { return *scenes_; }

    /// Adds a system to the frame loop; the engine owns it.
    template <class T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T> T* FindSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);

    /// Further services that modules and backends provide (the audio engine, the
    /// private data folder, the renderer...): one instance per type, owned by the
    /// engine. Get returns nullptr when nothing provides T (tests, tools).
    template <class T> T* Provide(std::unique_ptr<T> service) {
        T* raw = service.get();
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return raw;
    }
    template <class T> T* Get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// A named flag shared by all instances of a class (see Component::ClassFlag).
    bool& ClassFlag(const std::string& key) { return classFlags_[key]; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    void Step();

    EngineConfig config_;
    Time time_;
    Scheduler scheduler_{time_};
    Input input_;
    Random random_;
    Diagnostics log_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::string, bool> classFlags_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    bool quitRequested_ = false;
};

} // namespace vx
