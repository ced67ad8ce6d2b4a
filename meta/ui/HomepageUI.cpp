#include "meta/ui/HomepageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"

namespace meta {

HomepageUI* HomepageUI::Create(engine::Transform* parent) { return CreateAs<HomepageUI>(parent); }

engine::SceneObject* HomepageUI::NewPanelObject(engine::Transform* parent) {
    return core::PanelLayout::Panel(parent, "HomepageUI", {0.1f, 0.1f, 0.15f, 1});
}

HomepageUI* HomepageUI::Layout(HomepageUI* panel) {
    engine::Transform* t = panel->GetTransform();
    panel->_tilesRoot = core::PanelLayout::Box(t, "Tiles", {0, -100}, {700, 900})->GetTransform();
    panel->_coinsButton = core::PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 620}, {200, 90});
    panel->_coinsText = panel->_coinsButton.Get()->GetComponentInChildren<engine::Text>(true);
    panel->_closeButton = core::PanelLayout::AddButton(t, "ButtonClose", "", "X", {-300, 620}, {100, 90});
    return panel;
}

void HomepageUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick += engine::Bind(this, &HomepageUI::DoCoinsButtonClicked);
    if (engine::Button* b = _closeButton.Get()) b->onClick += engine::Bind(this, &HomepageUI::DoCloseButtonClicked);
}

void HomepageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &HomepageUI::DoCoinsButtonClicked);
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &HomepageUI::DoCloseButtonClicked);
    ClearTiles();
}

void HomepageUI::ClearTiles() {
    for (auto& ref : _tiles)
        if (HomepageTileUI* tile = ref.Get()) engine::Destroy(tile->GetSceneObject());
    _tiles.clear();
    if (JournalChallengesButtonUI* banner = _challenge.Get()) engine::Destroy(banner->GetSceneObject());
    _challenge = nullptr;
}

void HomepageUI::Render(const Parameters& parameters) {
    ClearTiles();
    _parameters = parameters;
    engine::Transform* root = _tilesRoot.Get() ? _tilesRoot.Get() : GetTransform();
    for (const HomepageTileUI::Parameters& p : parameters.Collectibles) {
        HomepageTileUI* tile = HomepageTileUI::Create(root, p);
        tile->OnSelected += engine::Bind(this, &HomepageUI::DoCollectibleSelected);
        _tiles.emplace_back(tile);
    }
    if (parameters.Challenge) {
        JournalChallengesButtonUI* banner = JournalChallengesButtonUI::Create(GetTransform());
        banner->Render(*parameters.Challenge);
        banner->OnClicked += engine::Bind(this, &HomepageUI::DoChallengeButtonSelected);
        _challenge = banner;
    }
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(parameters.CoinCount));
}

std::vector<HomepageTileUI*> HomepageUI::Tiles() const {
    std::vector<HomepageTileUI*> out;
    for (const auto& ref : _tiles)
        if (HomepageTileUI* tile = ref.Get()) out.push_back(tile);
    return out;
}

void HomepageUI::DoCoinsButtonClicked() {
    if (OnCoinsButtonClicked) OnCoinsButtonClicked();
}
void HomepageUI::DoCloseButtonClicked() {
    if (OnCloseButtonClicked) OnCloseButtonClicked();
}
void HomepageUI::DoChallengeButtonSelected() {
    if (OnChallengeClicked) OnChallengeClicked();
}
void HomepageUI::DoCollectibleSelected(const std::string& id, bool locked) {
    // Locked tiles lead nowhere.
    if (locked) return;
    if (OnCollectibleClicked) OnCollectibleClicked(id);
}

}  // namespace meta
