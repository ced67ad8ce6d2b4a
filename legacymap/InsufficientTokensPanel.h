#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadMarketItem.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class AudioSource;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace core {
class CanvasFader;
}

namespace legacymap {

class GameUI;
class InsufficientTokensPackItem;
class SpriteCountBundle;

// The sheet shown when the player lacks the tokens an item needs: the item's name, the required
// tokens with their counts (lacking ones marked), packs to buy, and the ways back to the map or
// to reporting an unsafe location. It slides up and fades in, and may close on a tap outside it.
class InsufficientTokensPanel : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
public:
    using PurchaseDone = engine::Delegate<void(bool)>;
    // Buys the given pack and calls the completion with the outcome; shared by every panel.
    static engine::Delegate<void(const backend::PayloadMarketItem&, PurchaseDone)>& OnPurchase();
    static engine::Delegate<void()>& OnInsufficientPanelReturnToMap();

    // Builds a hidden panel with its templates under `parent`.
    static InsufficientTokensPanel* Create(engine::Transform* parent);

    InsufficientTokensPanel() = default;
    InsufficientTokensPanel(const InsufficientTokensPanel& other);
    ~InsufficientTokensPanel() override;

    bool startHidden = true;
    float slideTime = 0.25f;
    float fadeTime = 0.25f;
    engine::Ref<engine::SceneObject> _templatePackItem;
    engine::Ref<engine::Transform> _rectPacks;
    engine::Ref<engine::SceneObject> spendableTemplate;
    engine::Ref<engine::Transform> topSpendablesContainer;
    engine::Ref<engine::Text> text_itemName, text_insufficientTokens, text_returnToMap, text_reportUnsafeLocation,
        text_or;

    bool IsActive() const { return _isActive; }
    bool IsSliding() const { return isSliding; }
    void Show(bool instant, bool setInteractable, bool enableTapOutsideToClose);
    void Hide(bool instant);
    void Set(const std::string& itemName, const SpriteCountBundle& bundle,
             const std::optional<std::vector<backend::PayloadMarketItem>>& packItems, const std::string& animalType);
    void SetLocalizationText(const std::string& insufficientText, const std::string& returnToMapText,
                             const std::string& reportText, const std::string& orText);
    void OnPurchaseClicked(const std::string& packId);
    void OnPurchaseProcessed(bool success);
    void OnReportUnsafeLocationClicked();
    void OnReportUnsafeLocationHidden();
    void OnReturnToMap();

    const std::vector<engine::Ref<engine::SceneObject>>& TopSpendables() const { return topSpendables; }
    const std::vector<engine::Ref<engine::SceneObject>>& Packs() const { return _packs; }
    const std::vector<backend::PayloadMarketItem>& PackItems() const { return _packItems; }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void WhenCreated() override;
    void EachFrame() override;

private:
    void PlaySound();
    void SetY(float y);
    void StartSlide(float to, float duration, bool easeOut);

    bool _isActive = false;
    engine::Ref<GameUI> gameUI;
    engine::Ref<core::CanvasFader> fader;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::RectTransform> rt;
    std::vector<engine::Ref<engine::SceneObject>> topSpendables;
    std::vector<engine::Ref<engine::SceneObject>> _packs;
    std::vector<backend::PayloadMarketItem> _packItems;
    bool isInteractable = false;
    bool canTapOutsidePanelToClose = false;
    bool isSliding = false;
    bool isPointerOnPanel = false;
    float panelHeight = 0;
};

}  // namespace legacymap
