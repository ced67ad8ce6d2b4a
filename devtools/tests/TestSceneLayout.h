#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace devtools {

// What the small component test scenes are made of: their own event system and a screen canvas,
// and buttons that call one operation of a component each.
struct TestSceneLayout {
    // The event system and a canvas named `name`; returns the canvas.
    static engine::Transform* Screen(const std::string& name);
    // A button named and captioned `label` that calls `method` of `owner` while it lives.
    template <class T>
    static void Button(engine::Transform* parent, const std::string& label, engine::Vector2 position, T* owner,
                       void (T::*method)()) {
        OnClick(AddButton(parent, label, position)) += engine::Bind(owner, method);
    }

private:
    static engine::Button* AddButton(engine::Transform* parent, const std::string& label, engine::Vector2 position);
    static engine::Delegate<void()>& OnClick(engine::Button* button);
};

}  // namespace devtools
