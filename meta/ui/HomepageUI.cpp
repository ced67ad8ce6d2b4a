#include "meta/ui/HomepageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/ui/HomepageLockedTileUI.h"
#include "tutorials/TutorialElement.h"

namespace meta {

namespace {

// The banner's room above the tiles.
constexpr int kBannerTopPadding = 350;

}  // namespace

HomepageUI* HomepageUI::Create(engine::Transform* parent) { return CreateAs<HomepageUI>(parent); }

engine::SceneObject* HomepageUI::NewPanelObject(engine::Transform* parent) {
    return core::PanelLayout::Panel(parent, "HomepageUI", {0.1f, 0.1f, 0.15f, 1});
}

void HomepageUI::Layout(HomepageUI* panel) {
    using core::PanelLayout;
    engine::SceneObject* root = panel->GetSceneObject();
    engine::Transform* t = root->GetTransform();
    panel->_journalModeTitle = host::LocKeyLookup("", "journal");
    // The top row inside the reference screen's half height (667), above the grid.
    panel->_titleText = PanelLayout::Label(t, "Title", "", "", 48, {0, 600}, {500, 80});
    panel->_coinsButton = PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 600}, {200, 90});
    panel->_coinsText = panel->_coinsButton.Get()->GetComponentInChildren<engine::Text>(true);
    panel->_closeButton = PanelLayout::AddButton(t, "ButtonClose", "", "X", {-300, 600}, {100, 90});

    // The page itself scrolls the grid, so the tiles sit right under it.
    engine::SceneObject* tiles = PanelLayout::Box(t, "Tiles", {0, -70}, {700, 1130});
    // Pivoted at its top edge: the banner, placed at the grid's local origin, then sits in the
    // room the top padding makes instead of over the tiles.
    PanelLayout::RectOf(tiles)->SetPivot({0.5f, 1});
    PanelLayout::RectOf(tiles)->SetAnchoredPosition({0, -70 + 1130 / 2.0f});
    auto* grid = tiles->AddComponent<engine::GridLayoutGroup>();
    grid->SetSpacing({20, 20});
    // A game with fewer tiles than a row holds (the runner has two) gets them in the middle.
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    panel->_gridLayout = grid;
    panel->_collectiblesContainer = tiles->GetTransform();
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(PanelLayout::RectOf(tiles));
    // The tiles scroll between the top row and the nav bar under the page, not over the whole
    // page: a page taller than its grid would otherwise pull the grid up over the top row.
    scroll->SetViewport(PanelLayout::RectOf(PanelLayout::Box(t, "TilesViewport", {0, -10}, {750, 1090})));
    panel->_scrollRect = scroll;

    JournalChallengesButtonUI* banner = JournalChallengesButtonUI::CreateTemplate(t);
    // Over the grid's top padding, not one of its cells.
    banner->GetSceneObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    PanelLayout::RectOf(banner->GetSceneObject())->SetPivot({0.5f, 1});
    panel->_challengesButtonTemplate = banner;
    panel->_tileTemplate = HomepageTileUI::CreateTemplate(t);
    panel->_lockedTileTemplate = HomepageLockedTileUI::CreateTemplate(t);
}

void HomepageUI::Setup() {
    core::TweenFadeUI::Setup();
    _tiles.clear();
    DestroyContainerChildren();
    if (engine::Button* b = _closeButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageUI::DoCloseButtonClicked));
    if (engine::Button* b = _coinsButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageUI::DoCoinsButtonClicked));
    if (engine::Text* t = _titleText.Get()) t->SetText(_journalModeTitle.ToString());
    if (engine::GridLayoutGroup* grid = _gridLayout.Get()) {
        grid->SetCellSize(_gridSize);
        _gridTopPadding = grid->Padding().top;
    }
}

void HomepageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &HomepageUI::DoCloseButtonClicked);
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &HomepageUI::DoCoinsButtonClicked);
}

void HomepageUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void HomepageUI::DestroyContainerChildren() {
    engine::Transform* container = _collectiblesContainer.Get();
    if (!container) return;
    for (int i = container->ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = container->GetChild(i)) engine::Destroy(child->GetSceneObject());
}

void HomepageUI::Render(const Parameters& parameters) {
    DestroyContainerChildren();
    _tiles.clear();
    if (JournalChallengesButtonUI* banner = _challengesButton.Get()) engine::Destroy(banner->GetSceneObject());
    _challengesButton = nullptr;

    _gameId = parameters.GameId;
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(parameters.CoinCount));

    engine::Transform* container = _collectiblesContainer.Get();
    engine::GridLayoutGroup* grid = _gridLayout.Get();
    int topPadding = _gridTopPadding;
    if (parameters.Challenge && container) {
        if (JournalChallengesButtonUI* source = _challengesButtonTemplate.Get()) {
            JournalChallengesButtonUI* banner = engine::Instantiate(*source, container);
            _challengesButton = banner;
            banner->Setup();
            banner->Init(*parameters.Challenge);
            // Showing enables the stored-inactive banner, which starts its countdown on the
            // dates Init just set.
            banner->Show();
            banner->OnButtonSelected += engine::Bind(this, &HomepageUI::DoChallengeButtonSelected);
            topPadding = kBannerTopPadding;
        }
    }
    if (grid) {
        engine::RectOffset padding = grid->Padding();
        padding.top = topPadding;
        grid->SetPadding(padding);
    }

    if (!container) return;
    for (const HomepageTileUI::Parameters& entry : parameters.Collectibles) {
        HomepageTileUI* source = entry.Locked && _lockedTileTemplate ? _lockedTileTemplate.Get() : _tileTemplate.Get();
        if (!source) continue;
        HomepageTileUI* tile = engine::Instantiate(*source, container);
        // Named after its collectible too, so that a road can tap one tile of many by path.
        tile->GetSceneObject()->SetName(source->GetSceneObject()->Name() + "_" + entry.Id);
        tile->GetSceneObject()->SetActive(true);
        tile->Render(entry);
        tile->OnSelected += engine::Bind(this, &HomepageUI::DoCollectibleSelected);
        _tiles.emplace_back(tile);
    }
}

std::vector<HomepageTileUI*> HomepageUI::Tiles() const {
    std::vector<HomepageTileUI*> out;
    for (const auto& ref : _tiles)
        if (HomepageTileUI* tile = ref.Get()) out.push_back(tile);
    return out;
}

std::vector<tutorials::TutorialElement*> HomepageUI::Tutorial() const {
    std::vector<tutorials::TutorialElement*> out;
    for (const auto& element : _tutorial)
        if (tutorials::TutorialElement* e = element.Get()) out.push_back(e);
    HomepageTileUI* first = _tiles.empty() ? nullptr : _tiles.front().Get();
    tutorials::TutorialElement* tileElement = first ? first->GetComponent<tutorials::TutorialElement>() : nullptr;
    if (!tileElement) {
        engine::Debug::LogWarning("HomepageUI: no tile to point the tutorial at; the page's own elements only");
        return out;
    }
    std::vector<engine::Ref<engine::Component>>& purge = tileElement->Purge();
    purge.clear();
    if (engine::ScrollRect* scroll = _scrollRect.Get()) purge.emplace_back(scroll);
    if (engine::GridLayoutGroup* grid = _gridLayout.Get()) purge.emplace_back(grid);
    out.push_back(tileElement);
    return out;
}

void HomepageUI::DoCloseButtonClicked() {
    if (OnCloseButtonClicked) OnCloseButtonClicked();
}

void HomepageUI::DoCoinsButtonClicked() {
    if (OnCoinsButtonClicked) OnCoinsButtonClicked();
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
