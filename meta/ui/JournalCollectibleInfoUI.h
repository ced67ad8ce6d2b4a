#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/JournalCollectibleUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace meta {

// A panel that opens over the journal's grid with one collectible's details.
class JournalCollectibleInfoUI : public core::TweenFadeUI {
public:
    // Raised by either close control, with this panel.
    engine::Delegate<void(JournalCollectibleInfoUI*)> OnClosed;

    void Setup() override;
    void Cleanup() override;
    virtual void Init(const JournalCollectibleUI::Parameters& /*parameters*/) {}

    engine::Button* CloseButton() const { return _closeButton.Get(); }
    engine::Button* BackgroundCloseButton() const { return _backgroundCloseButton.Get(); }
    engine::Image* CollectibleImage() const { return _collectibleImage.Get(); }

protected:
    // A concrete panel on a dimmed full-screen object named `name`, whose backdrop and close
    // button are its close controls, with its picture box; the layouts add the rest.
    template <class T>
    static T* NewPanel(engine::Transform* parent, const std::string& name, engine::Vector2 picturePosition) {
        engine::SceneObject* root = NewPanelObject(parent, name);
        T* panel = root->template AddComponent<T>();
        panel->LayoutCloseControls(picturePosition);
        return panel;
    }
    void LayoutCloseControls(engine::Vector2 picturePosition);
    engine::Ref<engine::Image> _collectibleImage;

    engine::Ref<engine::Button> _backgroundCloseButton;
    engine::Ref<engine::Button> _closeButton;

private:
    static engine::SceneObject* NewPanelObject(engine::Transform* parent, const std::string& name);
    void DoClose();
};

}  // namespace meta
