#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace engine {
class SceneObject;
}

namespace host {

// The game layer's three-level log. Each level has its own switch for the engine's console, and
// every call is raised as an event whether or not its level is on (the crash reports keep them).
// The switches and events live in the current engine's registry, so a fresh engine starts with all
// levels off and no handlers. Main thread only.
class DeveloperLog {
public:
    // value: the logged text; context: the scene object the line belongs to, or null.
    using Callback = engine::Delegate<void(const std::string& value, engine::SceneObject* context)>;

    static bool FlagEnableDevLogs();
    static void SetFlagEnableDevLogs(bool enabled);
    static bool FlagEnableDevWarnings();
    static void SetFlagEnableDevWarnings(bool enabled);
    static bool FlagEnableDevErrors();
    static void SetFlagEnableDevErrors(bool enabled);

    // Raised for every call of the level. Without an engine these are a throw-away delegate.
    static Callback& OnLog();
    static Callback& OnWarning();
    static Callback& OnError();

    static void Log(const std::string& value, engine::SceneObject* context = nullptr);
    static void LogWarning(const std::string& value, engine::SceneObject* context = nullptr);
    static void LogError(const std::string& value, engine::SceneObject* context = nullptr);
};

}  // namespace host
