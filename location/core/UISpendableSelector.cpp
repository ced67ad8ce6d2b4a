/*
 * Builds and runs the bar of spendable icons as a scene tree with a shared ring, a masked scroll
 * list and a fixed row. `Create` makes the tree and fills the refs, `Setup` hangs the bar's relays
 * on the list, and `SetSpendableIcons` divides a table of icons between the list and the fixed
 * row. Clicks reach the bar's `OnClick` through the list or straight from a fixed icon, as the
 * icon's id. Lookups by id use the whole table kept in `_spendableIcons`, whichever row the icon
 * stands in.
 */
#include "location/core/UISpendableSelector.h"

#include <vector>

#include "chapters/data/NiraConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/StandInSprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "location/core/ITapPrompt.h"
#include "location/core/RadialControl.h"
#include "location/core/UIScroll.h"

namespace location {

// Copies member by member, `_isInit` included, so a copy of a bar that is already set up returns
// at once from `Setup` until its own `Cleanup`.
UISpendableSelector::UISpendableSelector(const UISpendableSelector& other) = default;

UISpendableSelector* UISpendableSelector::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Box(parent, "UISpendableSelector", {0, -1000}, {1440, 400});
    root->AddComponent<engine::CanvasGroup>();
    auto* selector = root->AddComponent<UISpendableSelector>();
    engine::Transform* t = root->GetTransform();

    // The ring is made before the scroll view, which makes it the earlier sibling and so draws it
    // behind the icons.
    engine::SceneObject* ring = core::PanelLayout::Box(t, "RadialControl", {0, 0}, {220, 220});
    engine::Image* ringImage = core::PanelLayout::AddImage(ring, engine::Color::White(), false);
    // A band around the focused icon's picture, so the fill reads as the stock left.
    ringImage->SetSprite(engine::StandInRingSprite(0.8f));
    ringImage->SetType(engine::Image::Type::Filled);
    ringImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    selector->_radialControl = ring->AddComponent<RadialControl>();

    engine::SceneObject* view = core::PanelLayout::Box(t, "ScrollView", {0, 0}, {1440, 240});
    core::PanelLayout::AddImage(view, engine::Color::Clear());
    // The clear image above gives the mask its shape; the mask cuts off icons that scroll out of
    // the view without drawing anything itself.
    view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    view->AddComponent<engine::CanvasGroup>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* list = view->AddComponent<UIScroll>();
    list->_height = 400;
    selector->_uiScroll = list;

    // The content row grows from the list's left edge with its icons.
    engine::SceneObject* content = engine::SceneObject::CreateWith<engine::RectTransform>("Content");
    // The cast holds because `CreateWith` gave the object a `RectTransform` as its transform.
    auto* contentRect = static_cast<engine::RectTransform*>(content->GetTransform());
    contentRect->SetParent(view->GetTransform(), false);
    // Stretched over the view's full height and pinned to its left edge. With the pivot on the
    // left too, added width grows to the right and an anchored x of -n moves the row n to the
    // left, which `JumpTo` relies on.
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Icons keep their own size; `JumpTo` reads that width to work out its offset.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The row starts with no width of its own and takes the preferred width of its layout, so the
    // scroll range follows the number of icons.
    content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(contentRect);
    selector->_contentTransform = contentRect;

    engine::SceneObject* fixed = core::PanelLayout::Box(t, "FixedContent", {520, 200}, {360, 180});
    auto* fixedLayout = fixed->AddComponent<engine::HorizontalLayoutGroup>();
    fixedLayout->SetChildForceExpandWidth(false);
    fixedLayout->SetChildControlWidth(false);
    fixedLayout->SetChildControlHeight(false);
    selector->_fixedContentTransform = fixed->GetTransform();
    return selector;
}

// Looked up on the content row at first use and then kept. While there is no content row or no
// layout group the result is null, and the next call looks again.
engine::HorizontalOrVerticalLayoutGroup* UISpendableSelector::ButtonsLayoutGroup() {
    if (!_buttonsLayoutGroup)
        if (engine::RectTransform* content = _contentTransform.Get())
            _buttonsLayoutGroup = content->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    return _buttonsLayoutGroup.Get();
}

// Shields and lenses go by ability type, not by id. A shield and a fireball give a fixed row with
// the shield and a list with the fireball.
void UISpendableSelector::SetSpendableIcons(const SpendableIconTable& spendableIcons) {
    _spendableIcons = spendableIcons;
    SpendableIconTable fixedIcons, scrollIcons;
    for (const auto& [id, icon] : spendableIcons) {
        const std::string type =
            chapters::NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(id);
        if (type == chapters::NiraConstants::SpendableAbilities::Defensive::Shield ||
            type == chapters::NiraConstants::SpendableAbilities::Tool::Lens)
            fixedIcons.Set(id, icon);
        else
            scrollIcons.Set(id, icon);
    }
    UIScroll* list = _uiScroll.Get();
    // With nothing left to scroll, as for a shield and a lens alone, the list takes the whole
    // table and the fixed row is not rebuilt. An empty table takes this branch too and empties the
    // list's table.
    if (scrollIcons.Empty()) {
        if (list) list->_spendableIcons = spendableIcons;
    } else {
        if (list) list->_spendableIcons = scrollIcons;
        BuildFixedRow(fixedIcons);
    }
    // Counts entries, not live icons: a table holding one empty ref still raises the callback.
    if (!spendableIcons.Empty() && OnSpendablesSet) OnSpendablesSet();
}

void UISpendableSelector::BuildFixedRow(const SpendableIconTable& fixedIcons) {
    engine::Transform* row = _fixedContentTransform.Get();
    if (row) {
        // The children are gathered first, so destroying them cannot disturb the walk over the
        // row. Icons passed in must not already stand in this row, since its present children are
        // all destroyed.
        std::vector<engine::SceneObject*> old;
        for (int i = 0; i < row->ChildCount(); ++i) old.push_back(row->GetChild(i)->GetSceneObject());
        for (engine::SceneObject* o : old) engine::Destroy(o);
    }
    for (const auto& [id, ref] : fixedIcons) {
        IUISpendableIcon* icon = ref.Get();
        if (!icon) continue;
        icon->OnClick = engine::Bind(this, [this](IUISpendableIcon* i) {
            if (OnClick) OnClick(i->GetId());
        });
        // `Setup` forces an icon unfocused, so the focus amount of 1 has to come after it.
        icon->Setup();
        if (engine::SceneObject* o = icon->GetSceneObject()) o->SetActive(true);
        icon->SetFocusAmount(1);
        if (row && icon->GetTransform()) icon->GetTransform()->SetParent(row, false);
    }
}

void UISpendableSelector::Setup() {
    if (_isInit) return;
    core::BaseUI::Setup();
    if (RadialControl* ring = _radialControl.Get()) ring->Setup();
    if (UIScroll* list = _uiScroll.Get()) {
        // The relays read the bar's callbacks when they fire, so a callback assigned or replaced
        // after `Setup` is still reached. They are bound before the list's own `Setup`, so that
        // what it raises there is relayed as well.
        list->OnClick = engine::Bind(this, [this](const std::string& id) {
            if (OnClick) OnClick(id);
        });
        list->OnFocus = engine::Bind(this, [this](const std::string& id) {
            if (OnFocus) OnFocus(id);
        });
        list->OnUnfocus = engine::Bind(this, [this](const std::string& id) {
            if (OnUnfocus) OnUnfocus(id);
        });
        list->OnUpdateRadialFill = engine::Bind(this, [this](float fill) {
            if (RadialControl* ring = _radialControl.Get()) ring->Fill(fill);
        });
        list->Setup();
    }
    Hide();
    SetBlocksRaycastsCanvas(false);
    _isInit = true;
}

void UISpendableSelector::Cleanup() {
    core::BaseUI::Cleanup();
    if (RadialControl* ring = _radialControl.Get()) ring->Cleanup();
    if (UIScroll* list = _uiScroll.Get()) {
        // Unbound before the list cleans up, so nothing raised during that work reaches the bar's
        // callbacks.
        list->OnClick = {};
        list->OnFocus = {};
        list->OnUnfocus = {};
        list->OnUpdateRadialFill = {};
        list->Cleanup();
    }
    _isInit = false;
}

void UISpendableSelector::Show() {
    core::BaseUI::Show();
    if (UIScroll* list = _uiScroll.Get()) {
        list->Show();
        // The layout is refreshed after the list is shown, not before.
        list->RefreshLayout();
    }
}

void UISpendableSelector::Hide() {
    core::BaseUI::Hide();
    if (UIScroll* list = _uiScroll.Get()) list->Hide();
}

IUISpendableIcon* UISpendableSelector::FindIcon(const std::string& spendableId) const {
    const engine::Ref<IUISpendableIcon>* ref = _spendableIcons.Find(spendableId);
    // Null both for an id that is not in the table and for an entry whose icon is gone; the two
    // share the warning.
    IUISpendableIcon* icon = ref ? ref->Get() : nullptr;
    if (!icon) engine::Debug::LogWarning("Could not find spendable with id: " + spendableId);
    return icon;
}

void UISpendableSelector::JumpTo(const std::string& spendableId) {
    IUISpendableIcon* icon = FindIcon(spendableId);
    engine::RectTransform* content = _contentTransform.Get();
    if (!icon || !content || !icon->GetTransform()) return;
    const int index = icon->GetTransform()->GetSiblingIndex();
    engine::HorizontalOrVerticalLayoutGroup* layout = ButtonsLayoutGroup();
    const float spacing = layout ? layout->Spacing() : 0.0f;
    engine::RectTransform* rect = icon->GetRectTransform();
    const float width = rect ? rect->Rect().width : 0.0f;
    // Takes every earlier sibling to be as wide as this icon. With a width of 160, a spacing of 10
    // and index 3, x becomes -510; y is kept. Without a layout group or a rectangle, that part
    // counts as 0.
    content->SetAnchoredPosition(
        {-((spacing + width) * static_cast<float>(index)), content->AnchoredPosition().y});
}

void UISpendableSelector::ShowTapPromptOnSpendable(const std::string& spendableId,
                                                   bool ignoreSpendablesCount) {
    IUISpendableIcon* icon = FindIcon(spendableId);
    // Casting a null icon gives a null prompt, so the count is read only from an icon that exists.
    auto* prompt = dynamic_cast<ITapPrompt*>(icon);
    if (prompt && (ignoreSpendablesCount || icon->GetCount() > 0)) prompt->ShowTapPrompt();
}

// Asks the scroll list alone; icons of the fixed row are not considered, although their focus
// amount is 1.
IUISpendableIcon* UISpendableSelector::GetFocusedSpendable() const {
    UIScroll* list = _uiScroll.Get();
    return list ? list->CurrentlyFocusedIcon.Get() : nullptr;
}

}  // namespace location
