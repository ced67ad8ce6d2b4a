#pragma once
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "location/core/IUISpendableSelector.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace location {

class RadialControl;
class UIScroll;

// The bar of spendable icons at the bottom of a location game's HUD. The shield and the lens
// stand in a fixed row of their own, always focused, unless they are the only icons; the others
// scroll in the snapping list, whose focused icon drives the shared ring. Relays focus, unfocus
// and click of icons as spendable ids.
class UISpendableSelector : public core::BaseUI, public IUISpendableSelector {
public:
    UISpendableSelector() = default;
    UISpendableSelector(const UISpendableSelector& other);

    // Set in the scene (see `Create`).
    engine::Ref<UIScroll> _uiScroll;
    engine::Ref<RadialControl> _radialControl;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::Transform> _fixedContentTransform;

    // Settable callbacks: the spendable id of the icon.
    engine::Delegate<void(const std::string&)> OnClick;
    engine::Delegate<void(const std::string&)> OnFocus;
    engine::Delegate<void(const std::string&)> OnUnfocus;
    // Raised when a table with at least one icon was given.
    engine::Delegate<void()> OnSpendablesSet;

    // The bar as an editor would have authored it, under `parent`: the ring, the scroll view with
    // its list and content row, and the fixed row.
    static UISpendableSelector* Create(engine::Transform* parent);

    engine::Transform* FixedContentTransform() const { return _fixedContentTransform.Get(); }
    engine::HorizontalOrVerticalLayoutGroup* ButtonsLayoutGroup();
    const SpendableIconTable& SpendableIcons() const { return _spendableIcons; }
    bool IsInit() const { return _isInit; }

    // Keeps the table and splits it between the list and the fixed row.
    void SetSpendableIcons(const SpendableIconTable& spendableIcons) override;
    // Once until `Cleanup`: binds and sets up the list, hides itself, lets touches through.
    void Setup() override;
    // Cleans the list up (destroying its icons); the fixed row stays until the next one is built.
    void Cleanup() override;
    void Show() override;
    void Hide() override;
    // Places the list so that the icon of the id stands in the middle, at once.
    void JumpTo(const std::string& spendableId);
    // The icon of the id shows its tap prompt when it has one and either the flag is set or its
    // count is above 0.
    void ShowTapPromptOnSpendable(const std::string& spendableId, bool ignoreSpendablesCount);
    IUISpendableIcon* GetFocusedSpendable() const;

private:
    void BuildFixedRow(const SpendableIconTable& fixedIcons);
    // The icon of the id, or none with the warning.
    IUISpendableIcon* FindIcon(const std::string& spendableId) const;

    SpendableIconTable _spendableIcons;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _buttonsLayoutGroup;
    bool _isInit = false;
};

}  // namespace location
