#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class AudioSource;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace backend {
class IWebService;
class RequestMarket;
struct PayloadMarket;
}  // namespace backend

namespace core {
class CanvasFader;
class LoadingSpinnerUI;
}  // namespace core

namespace legacymap {

class MarketPackInfoPanel;
class MarketPackItem;
class MarketSinglePanel;
class MarketSpecialInfoPanel;
class MarketSpecialItem;

// The legacy display's spendables shop: it loads the game's marketplace at every opening and shows
// its special offers (with their countdowns), its packs and a singles cart; a card opens its detail
// panel, and the back button walks back to the main market and then closes the panel through the
// display. Opening, choosing and backing out are reported as analytics.
//
// The panel keeps its market request: clearing disposes it (and hides the spinner), so an answer
// that arrives after a clear never fills the market.
class MarketPanel : public engine::Component {
public:
    enum class PanelType { MainMarket = 0, SpecialInfo = 1, PackInfo = 2, SingleMarket = 3 };

    // The panel as the display has it, hidden, under `parent`.
    static MarketPanel* Create(engine::Transform* parent);

    MarketPanel();
    MarketPanel(const MarketPanel& other);
    ~MarketPanel() override;

    bool _startHidden = true;
    float _fadeTime = 0.25f;
    engine::Ref<core::LoadingSpinnerUI> _spinner;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<MarketSpecialItem> _templateSpecialItem;
    engine::Ref<MarketPackItem> _templatePackItem;
    engine::Ref<engine::SceneObject> _templateSingle;
    engine::Ref<core::CanvasFader> _faderSpecials, _faderPacks;
    engine::Ref<core::CanvasFader> _faderSingleMarket, _faderPackInfo, _faderSpecialInfo;
    engine::Ref<engine::RectTransform> _rtContentMarket;
    engine::Ref<engine::RectTransform> _rtContentSpecial;

    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    bool IsActive() const;

    void RequestShow();
    void RequestHide();
    void Show();
    void Hide(bool isInstant);

    void OnBackClicked();
    void OnSpecialItemClicked(MarketSpecialItem* item);
    void OnPackItemClicked(MarketPackItem* item);
    void DoRefreshMarket();

    void ShowSpinner(bool bForce = false);
    void HideSpinner(bool bForce = false);

    void ShowSpecials();
    void HideSpecials();
    void ShowPacks();
    void HidePacks();
    void ShowMainMarket();
    void HideMainMarket();
    void ShowSpecialInfo();
    void HideSpecialInfo();
    void ShowPackInfo();
    void HidePackInfo();
    void ShowSingleMarket();
    void HideSingleMarket();
    void HideAll();

    PanelType ActivePanel() const { return _activePanel; }
    const engine::OrderedMap<std::string, engine::Ref<MarketSpecialItem>>& SpecialItems() const {
        return _marketSpecialItems;
    }
    const engine::OrderedMap<std::string, engine::Ref<MarketPackItem>>& PackItems() const { return _marketPackItems; }
    engine::SceneObject* SingleButton() const { return _singleButton.Get(); }
    MarketSpecialInfoPanel* SpecialInfoPanel() const { return _marketSpecialInfoPanel.Get(); }
    MarketPackInfoPanel* PackInfoPanel() const { return _marketPackInfoPanel.Get(); }
    MarketSinglePanel* SinglePanel() const { return _marketSinglePanel.Get(); }

private:
    void Clear();
    void SendMarketRequest();
    void DoRequestMarketSuccess(const std::shared_ptr<backend::PayloadMarket>& payload);
    void DoRequestMarketError();
    // Hides through the display, so its exit button comes back; by itself without one.
    void HideThroughDisplay();
    void DoShowSingleMarket();
    void SendSelectedAction(const std::string& itemId, const std::string& itemType);
    void SendCancelled(const std::string& screen);
    void StopCountdowns();
    void PlaySound();

    engine::Ref<core::CanvasFader> _fader;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<MarketSpecialInfoPanel> _marketSpecialInfoPanel;
    engine::Ref<MarketPackInfoPanel> _marketPackInfoPanel;
    engine::Ref<MarketSinglePanel> _marketSinglePanel;
    engine::OrderedMap<std::string, engine::Ref<MarketSpecialItem>> _marketSpecialItems;
    engine::OrderedMap<std::string, engine::Ref<MarketPackItem>> _marketPackItems;
    engine::Ref<engine::SceneObject> _singleButton;
    PanelType _activePanel = PanelType::MainMarket;
    std::shared_ptr<backend::RequestMarket> _request;
};

}  // namespace legacymap
