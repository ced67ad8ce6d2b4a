#include "meta/ui/InsufficientSpendablesPanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"

namespace meta {

namespace {
const engine::Color kHave{1, 1, 1, 1};
const engine::Color kMissing{1, 1, 1, 0.35f};
}  // namespace

InsufficientSpendablesPanelUI* InsufficientSpendablesPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "InsufficientSpendablesPanelUI", {0, 0, 0, 0.7f});
    auto* panel = root->AddComponent<InsufficientSpendablesPanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->_itemName = core::PanelLayout::Label(t, "ItemName", "", "", 48, {0, 420}, {700, 80});
    panel->_iconsRoot = core::PanelLayout::Box(t, "Icons", {0, 260}, {700, 140})->GetTransform();
    panel->_packsRoot = core::PanelLayout::Box(t, "Packs", {0, -80}, {700, 500})->GetTransform();
    panel->_backButton = core::PanelLayout::AddButton(t, "ButtonBackToHomepage", "", "", {0, -480});
    return panel;
}

void InsufficientSpendablesPanelUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _backButton.Get()) b->onClick += engine::Bind(this, &InsufficientSpendablesPanelUI::DoBack);
}

void InsufficientSpendablesPanelUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _backButton.Get()) b->onClick -= engine::Bind(this, &InsufficientSpendablesPanelUI::DoBack);
}

void InsufficientSpendablesPanelUI::ClearItems() {
    for (auto& ref : _icons)
        if (engine::Image* i = ref.Get()) engine::Destroy(i->GetSceneObject());
    for (auto& ref : _packs)
        if (InsufficientSpendablesPackItemUI* p = ref.Get()) engine::Destroy(p->GetSceneObject());
    _icons.clear();
    _packs.clear();
    _marks.clear();
}

void InsufficientSpendablesPanelUI::Fill(const Parameters& parameters, bool withPacks) {
    ClearItems();
    _short = !withPacks;
    if (engine::Text* t = _itemName.Get()) t->SetText(parameters.ItemName);
    engine::Transform* icons = _iconsRoot.Get() ? _iconsRoot.Get() : GetTransform();
    float x = -static_cast<float>(parameters.Spendables.size() - 1) * 70.0f;
    for (const auto& [sprite, has] : parameters.Spendables) {
        engine::Image* image = core::PanelLayout::AddImage(core::PanelLayout::Box(icons, "Icon", {x, 0}, {120, 120}),
                                                           has ? kHave : kMissing, false);
        image->SetSprite(sprite);
        _icons.emplace_back(image);
        _marks.push_back(has);
        x += 140.0f;
    }
    if (engine::Transform* packs = _packsRoot.Get()) packs->GetSceneObject()->SetActive(withPacks);
    if (!withPacks) return;
    engine::Transform* packs = _packsRoot.Get() ? _packsRoot.Get() : GetTransform();
    for (const auto& p : parameters.Packs) {
        InsufficientSpendablesPackItemUI* item = InsufficientSpendablesPackItemUI::Create(packs, p);
        item->OnClicked += engine::Bind(this, &InsufficientSpendablesPanelUI::DoPack);
        _packs.emplace_back(item);
    }
}

void InsufficientSpendablesPanelUI::Init(const Parameters& parameters) { Fill(parameters, true); }
void InsufficientSpendablesPanelUI::InitOffline(const Parameters& parameters) { Fill(parameters, false); }

std::vector<engine::Image*> InsufficientSpendablesPanelUI::Icons() const {
    std::vector<engine::Image*> out;
    for (const auto& ref : _icons)
        if (engine::Image* i = ref.Get()) out.push_back(i);
    return out;
}

std::vector<InsufficientSpendablesPackItemUI*> InsufficientSpendablesPanelUI::PackItems() const {
    std::vector<InsufficientSpendablesPackItemUI*> out;
    for (const auto& ref : _packs)
        if (InsufficientSpendablesPackItemUI* p = ref.Get()) out.push_back(p);
    return out;
}

engine::SceneObject* InsufficientSpendablesPanelUI::PacksRoot() const {
    engine::Transform* t = _packsRoot.Get();
    return t ? t->GetSceneObject() : nullptr;
}

std::string InsufficientSpendablesPanelUI::ItemNameText() const {
    engine::Text* t = _itemName.Get();
    return t ? t->GetText() : std::string();
}

void InsufficientSpendablesPanelUI::DoPack(const std::string& id) {
    if (OnImpulsePackSelected) OnImpulsePackSelected(id);
}

void InsufficientSpendablesPanelUI::DoBack() {
    if (OnClickBackToHomepage) OnClickBackToHomepage();
}

}  // namespace meta
