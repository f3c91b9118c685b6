#pragma once
// A bare engine with one registered scene, stepped at 60 frames per second.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::testing {

class CoreTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine: OnDestroy still writes to it
    Engine engine;
    std::function<void(Scene&)> build = [](Scene&) {};

    void Load(const std::string& name = "Test") {
        SceneManager::Register(name, [this](Scene& s) { build(s); });
        engine.scenes().LoadNow(name);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    /// Runs frames until game time reaches t (or 100000 frames pass).
    void RunUntil(float t) {
        for (int i = 0; i < 100000 && Time::time() < t; ++i) engine.Frame(1.0 / 60.0);
    }
};

/// Writes each callback it receives into a shared journal.
class Recorder final : public ComponentOf<Recorder> {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    void Log(const std::string& what) const {
        if (journal) journal->push_back(label + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

}  // namespace engine::testing
