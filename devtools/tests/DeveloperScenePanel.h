#pragma once
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
}  // namespace engine

namespace devtools {

// What the developer scenes share: their canvas and panel, caption-named buttons, and their
// untracked local settings.
struct DeveloperScenePanel {
    // A canvas object named `name` above every screen of "Main" (the loading screen and the
    // prompts included, so taps reach it) with a full-screen "Panel" under it, which it returns.
    // Opened beside "Main" the scene uses its event system; alone it brings its own.
    static engine::Transform* Create(const std::string& name, engine::SceneObject*& canvas);
    // The canvas alone: every developer and test scene stands on one, so that opened beside "Main"
    // its buttons take taps above the loading screen and the prompts.
    static engine::SceneObject* Canvas(const std::string& name);
    // A button named by its caption, so a script taps it by "<canvas>/Panel/<caption>".
    static engine::Button* AddButton(engine::Transform* panel, const std::string& caption, engine::Vector2 at,
                                     engine::Vector2 size, int fontSize = 28);

    // A button named and captioned `caption`, of the layout's default size and font, that calls
    // `method` of `owner` while it lives.
    template <class T>
    static void AddButton(engine::Transform* parent, const std::string& caption, engine::Vector2 at, T* owner,
                          void (T::*method)()) {
        OnClick(AddDefaultButton(parent, caption, at)) += engine::Bind(owner, method);
    }
    // Reads the built-in data's untracked settings file `fileName` into `out`; true when it did.
    // No file: false, nothing logged. A file that does not read: false, logged by name only (it may
    // hold a password).
    template <class T>
    static bool ReadLocalSettings(const std::string& fileName, T& out) {
        std::optional<std::string> text;
        if (!ReadLocalText(fileName, text)) return false;
        engine::json::ReadOptions options;
        options.logErrors = false;
        if (text && engine::json::Read(*text, out, options)) return true;
        LogUnreadable(fileName);
        return false;
    }

private:
    static engine::Button* AddDefaultButton(engine::Transform* parent, const std::string& caption, engine::Vector2 at);
    static engine::Delegate<void()>& OnClick(engine::Button* button);
    // False when there is no such file.
    static bool ReadLocalText(const std::string& fileName, std::optional<std::string>& text);
    static void LogUnreadable(const std::string& fileName);
};

}  // namespace devtools
