#include "meta/ui/InventoryPanelUI.h"

#include <algorithm>

#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "session/data/DataSpendable.h"

namespace meta {

InventoryPanelUI* InventoryPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "InventoryPanelUI", {0.1f, 0.1f, 0.15f, 0.95f});
    auto* panel = root->AddComponent<InventoryPanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->_buttonsRoot = core::PanelLayout::Box(t, "Groups", {0, -60}, {700, 1000})->GetTransform();
    panel->_coinsButton = core::PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 620}, {200, 90});
    panel->_coinsText = panel->_coinsButton.Get()->GetComponentInChildren<engine::Text>(true);
    panel->_backButton = core::PanelLayout::AddButton(t, "ButtonBack", "", "<", {-300, 620}, {100, 90});
    return panel;
}

void InventoryPanelUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick += engine::Bind(this, &InventoryPanelUI::DoCoins);
    if (engine::Button* b = _backButton.Get()) b->onClick += engine::Bind(this, &InventoryPanelUI::DoBack);
}

void InventoryPanelUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &InventoryPanelUI::DoCoins);
    if (engine::Button* b = _backButton.Get()) b->onClick -= engine::Bind(this, &InventoryPanelUI::DoBack);
}

void InventoryPanelUI::Init(std::vector<SpendableGroup> groups) {
    _groups = std::move(groups);
    ClearButtons();
    Build();
}

void InventoryPanelUI::RefreshInventory() {
    std::vector<Entry> old = _entries;
    ClearButtons();
    Build();
    for (Entry& e : _entries) {
        auto it = std::find_if(old.begin(), old.end(), [&](const Entry& o) { return o.id == e.id; });
        if (it != old.end()) SetSpendableAmount(e.id, it->amount);
    }
}

void InventoryPanelUI::ClearButtons() {
    for (Entry& e : _entries)
        if (engine::Button* b = e.button.Get()) engine::Destroy(b->GetSceneObject());
    for (auto& ref : _groupTitles)
        if (engine::Text* t = ref.Get()) engine::Destroy(t->GetSceneObject());
    _entries.clear();
    _groupTitles.clear();
}

void InventoryPanelUI::Build() {
    engine::Transform* root = _buttonsRoot.Get() ? _buttonsRoot.Get() : GetTransform();
    float y = 420;
    for (const SpendableGroup& group : _groups) {
        engine::Text* title = core::PanelLayout::Label(root, "Group_" + group.Title, "", "", 36, {0, y}, {700, 60});
        title->SetText(group.Title);
        _groupTitles.emplace_back(title);
        y -= 80;
        float x = -240;
        for (const auto& spendable : group.Spendables) {
            if (!spendable) continue;
            engine::Button* button =
                core::PanelLayout::AddButton(root, "Spendable_" + spendable->Id, "", "0", {x, y}, {140, 140});
            std::string id = spendable->Id;
            engine::Ref<InventoryPanelUI> self(this);
            button->onClick += engine::Delegate<void()>([self, id] {
                if (InventoryPanelUI* panel = self.Get(); panel && panel->OnSpendableButtonClicked)
                    panel->OnSpendableButtonClicked(id);
            });
            _entries.push_back({id, button, button->GetComponentInChildren<engine::Text>(true), 0});
            x += 160;
        }
        y -= 180;
    }
}

const InventoryPanelUI::Entry* InventoryPanelUI::FindEntry(const std::string& id) const {
    for (const Entry& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

int InventoryPanelUI::GetSpendableAmount(const std::string& id) const {
    if (const Entry* e = FindEntry(id)) return e->amount;
    engine::Debug::LogWarning("Couldn't find spendable with the id: " + id);
    return 0;
}

void InventoryPanelUI::SetSpendableAmount(const std::string& id, int amount) {
    auto* e = const_cast<Entry*>(FindEntry(id));
    if (!e) {
        engine::Debug::LogWarning("Couldn't find spendable with the id: " + id);
        return;
    }
    e->amount = amount;
    if (engine::Text* t = e->amountText.Get()) t->SetText(std::to_string(amount));
}

void InventoryPanelUI::SetCoinCount(int coins) {
    _coins = coins;
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(coins));
}

void InventoryPanelUI::OnSpendablesPurchaseComplete(engine::Vector2 viewportPosition,
                                                    const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    const float w = static_cast<float>(core::AppConstants::Settings::Width);
    const float h = static_cast<float>(core::AppConstants::Settings::Height);
    engine::Vector2 target{(viewportPosition.x - 0.5f) * w, (viewportPosition.y - 0.5f) * h};
    float delay = 0;
    for (const auto& sprite : sprites) {
        engine::SceneObject* o = core::PanelLayout::Box(GetTransform(), "FlyingSpendable", {0, 0}, {120, 120});
        engine::Image* image = core::PanelLayout::AddImage(o, engine::Color::White(), false);
        image->SetSprite(sprite);
        _flying.emplace_back(image);
        engine::Ref<engine::SceneObject> icon(o);
        auto* rect = static_cast<engine::RectTransform*>(o->GetTransform());
        engine::UiTweens::AnchoredMove(*rect, target, FlyDuration)
            ->SetDelay(delay)
            ->SetUpdate(true)
            ->OnComplete([icon] {
                if (engine::SceneObject* s = icon.Get()) engine::Destroy(s);
            });
        delay += 0.1f;
    }
}

int InventoryPanelUI::FlyingIconCount() const {
    return static_cast<int>(std::count_if(_flying.begin(), _flying.end(), [](const auto& r) { return r.Get() != nullptr; }));
}

std::vector<std::string> InventoryPanelUI::ButtonIds() const {
    std::vector<std::string> out;
    for (const Entry& e : _entries) out.push_back(e.id);
    return out;
}

engine::Button* InventoryPanelUI::GetSpendableButton(const std::string& id) const {
    const Entry* e = FindEntry(id);
    return e ? e->button.Get() : nullptr;
}

std::vector<std::string> InventoryPanelUI::GroupTitles() const {
    std::vector<std::string> out;
    for (const auto& ref : _groupTitles)
        if (engine::Text* t = ref.Get()) out.push_back(t->GetText());
    return out;
}

void InventoryPanelUI::DoCoins() {
    if (OnCoinsButtonClicked) OnCoinsButtonClicked();
}
void InventoryPanelUI::DoBack() {
    if (OnBackButtonClicked) OnBackButtonClicked();
}

}  // namespace meta
