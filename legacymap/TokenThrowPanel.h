#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "legacymap/LegacyFadePanel.h"

namespace engine {
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace legacymap {

// The row of buttons of the tokens the player can throw, grouped by kind.
class TokenThrowPanel : public LegacyFadePanel {
public:
    // One token kind and its buttons, in the order they were made.
    using TokenButtons = std::vector<std::pair<std::string, std::vector<engine::Ref<engine::SceneObject>>>>;

    // Copied per button; an object with an image.
    engine::Ref<engine::SceneObject> Template_TokenThrowButton;
    engine::Ref<engine::Transform> buttonContainer;
    engine::Ref<engine::Text> text_instructions;

    // The panel as the scene has it, hidden, under `parent`; its row is "ButtonContainer".
    static TokenThrowPanel* Create(engine::Transform* parent);

    void WhenCreated() override;

    void SetLocalizationText(const std::string& instructions);
    void Show(bool setInteractable);
    void Hide(bool isInstant);

    // An empty type or one already present adds nothing; so does a count below 1.
    virtual void AddTokenButton(const std::string& type, int count, std::shared_ptr<engine::Sprite> buttonSprite);
    // Destroys the type's last button; the panel fades out once no type is left.
    virtual void RemoveTokenButton(const std::string& type);
    // Disables the image of the type's last button, which stays in the list.
    void HideButton(const std::string& type);
    void ClearTokenButtons();

    // The row's child at `nTokenInd`; none, with a warning, for an index without one.
    engine::Transform* GetTokenTransform(int nTokenInd) const;
    // The number of kinds, not of buttons.
    int TotalTokenButtons() const { return static_cast<int>(TokenThrownButtons.size()); }
    const TokenButtons& Buttons() const { return TokenThrownButtons; }

private:
    TokenButtons::iterator FindType(const std::string& type);

    TokenButtons TokenThrownButtons;
};

}  // namespace legacymap
