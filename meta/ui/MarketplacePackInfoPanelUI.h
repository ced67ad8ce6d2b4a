#pragma once
#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ui/MarketplacePackItemUI.h"

namespace meta {

class IMarketplaceUI;

// A pack's detail panel over the market's lists; its unlock button confirms the pack.
class MarketplacePackInfoPanelUI : public core::BaseUI {
public:
    using Parameters = MarketplacePackItemUI::MarketplacePackItemParameters;

    static MarketplacePackInfoPanelUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textCost;
    engine::Ref<engine::Text> _textDescription;
    // Texts the scene sets.
    engine::Ref<engine::Text> text_unlock;
    engine::Ref<engine::Text> text_statusBar;
    engine::Ref<engine::Text> _textDiscount;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _buttonUnlock;
    engine::Ref<engine::SceneObject> _discountBadge;

    engine::Delegate<void(const Parameters&)> OnUnlockPackItemButtonPressed;

    void Setup() override;
    void Cleanup() override;
    void SetMarketData(IMarketplaceUI* market);
    // A pack without an image keeps the image shown before.
    void SetData(const Parameters& parameters);

    virtual void ButtonUnlockSetup();
    virtual void ButtonUnlockCleanup();
    virtual void DoUnlockButtonClicked();

    const Parameters& GetParameters() const { return _parameters; }

private:
    IMarketplaceUI* _market = nullptr;
    Parameters _parameters;
};

}  // namespace meta
