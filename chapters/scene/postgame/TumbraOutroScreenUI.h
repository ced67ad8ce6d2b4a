#pragma once
#include <memory>
#include <string>

#include "chapters/scene/postgame/ITumbraOutroUIScreen.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
namespace host {
class LocString;
}

namespace chapters {

// What the six post-game screens share: the two callbacks, button handlers that raise them, and
// the hide on deactivation.
class TumbraOutroScreenUI : public core::TweenFadeUI, public ITumbraOutroUIScreen {
public:
    engine::Delegate<void()> OnScreenActionButtonSelected;
    engine::Delegate<void()> OnScreenAdvanceButtonSelected;

    void SetOnScreenActionButtonSelected(engine::Delegate<void()> callback) override {
        OnScreenActionButtonSelected = std::move(callback);
    }
    void SetOnScreenAdvanceButtonSelected(engine::Delegate<void()> callback) override {
        OnScreenAdvanceButtonSelected = std::move(callback);
    }
    void DeactivateScreen() override { Hide(); }

protected:
    void DoActionButton();
    void DoAdvanceButton();

    // Binds (or unbinds) a button to the action or advance handler; a missing button is skipped.
    void BindAction(const engine::Ref<engine::Button>& button, bool bind);
    void BindAdvance(const engine::Ref<engine::Button>& button, bool bind);
    static void SetButtonActive(const engine::Ref<engine::Button>& button, bool active);
    static void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value);
    // A name label in its record's colour.
    static void SetColoredLabel(const engine::Ref<engine::Text>& text, const std::string& value, const engine::Color& color);
    // The caption under a button made by the layout.
    static engine::Text* CaptionOf(const engine::Ref<engine::Button>& button);
    // "back to home" on the final screen, "next" otherwise.
    static void SetNextLabel(const engine::Ref<engine::Text>& text, bool isFinalScreen,
                             const std::shared_ptr<host::LocString>& back, const std::shared_ptr<host::LocString>& next);
    static std::string Text(const std::shared_ptr<host::LocString>& text);

    // A screen's own object under `parent`: a full-screen panel, hidden until shown.
    template <class T>
    static T* NewScreen(engine::Transform* parent, const std::string& name) {
        return NewScreenObject(parent, name)->template AddComponent<T>();
    }

private:
    void BindButton(const engine::Ref<engine::Button>& button, void (TumbraOutroScreenUI::*handler)(), bool bind);
    static engine::SceneObject* NewScreenObject(engine::Transform* parent, const std::string& name);
};

}  // namespace chapters
