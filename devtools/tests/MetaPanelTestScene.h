#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
}

namespace devtools {

// The frame of the panel test scenes: an event system, a canvas, an inactive holder for the
// panel templates (copied by the test component, never shown themselves) and the inactive test
// object that carries the component, a column of buttons bound to its public operations, and
// flat-colour pictures standing in for authored art.
struct MetaPanelTestScene {
    // Registers the scene `name` once per engine; `build` lays it out.
    static void Register(const std::string& name, void (*build)(engine::Scene));

    engine::Transform* canvas = nullptr;
    engine::Transform* templates = nullptr;
    engine::SceneObject* testObject = nullptr;

    // The objects above; the test object is named `name` and stretched over the canvas.
    static MetaPanelTestScene Begin(const std::string& name);
    // A button labelled `label` in the column at the screen's lower left, named "Button<label>"
    // without its blanks.
    void AddButton(const std::string& label, engine::Delegate<void()> action);
    // Activates the test object: its component starts on the next frame.
    void Finish() const;

    // A copy of the template under `parent`; none, with an error naming `what`, without one.
    template <class T>
    static T* Make(const engine::Ref<T>& templ, engine::Transform* parent, const std::string& what) {
        const T* source = templ.Get();
        if (!source) {
            engine::Debug::LogError(what + " has no template set; nothing is shown");
            return nullptr;
        }
        return engine::Instantiate(*source, parent, false);
    }

    static std::shared_ptr<engine::Texture2D> SolidTexture(engine::Color color);
    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color color);
    static std::shared_ptr<session::DataSpendable> Spendable(const std::string& id, const std::string& name,
                                                             engine::Color color);

private:
    int _buttons = 0;
};

}  // namespace devtools
