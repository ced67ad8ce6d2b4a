#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "devtools/tests/DevtoolsScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/TestEngine.h"

namespace devtools::test {

// Loads a registered test scene and hands back its test component, not started yet: the test
// may change the scene's settings before the first step.
template <class T>
T* LoadTestScene(engine::Engine& e) {
    RegisterTestScenes();
    e.Scenes().LoadScene(T::SceneName);
    return engine::FindObjectOfType<T>(true);
}

// How many logged lines of `type` contain `part`.
inline int CountLogged(engine::Engine& e, engine::LogType type, const std::string& part) {
    const auto lines = e.Log().Recent();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.first == type && line.second.find(part) != std::string::npos;
    }));
}

// Steps frames until `done` holds; false when it never did within the bound.
template <class Pred>
bool StepFramesUntil(engine::Engine& e, Pred done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) e.Step();
    return done();
}

}  // namespace devtools::test
