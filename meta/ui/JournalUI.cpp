/*
 * Builds the journal page in code and runs it. Create makes the object tree, Setup empties the
 * grid and connects the buttons and the search field, and AddCollectible then fills the grid with
 * one card per id. Collected flags live in a map beside the card list; Refilter combines that map,
 * the chosen tab and the search text to decide which cards are active. Taps come in through the
 * Do... handlers, which send an analytics event where one applies and then open an info panel or
 * raise a delegate for the owner. Call Init before ShowTween, because the opening event already
 * carries the game id.
 */
#include "meta/ui/JournalUI.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "host/analytics/TappedButtonInJournal.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/JournalCollectibleInfoLockedUI.h"
#include "meta/ui/JournalCollectibleInfoUnlockedUI.h"
#include "meta/ui/JournalFilterButton.h"
#include "tutorials/JournalTutorialElement.h"

namespace meta {

namespace {

using JournalButtonName = host::TappedButtonInJournal::Values::Button;

// Builds one tab and appends its tutorial element to the caller's list. The order of the calls
// therefore becomes the order in which Tutorial() returns these elements: the collected tab first,
// then the all tab.
JournalFilterButton* JournalFilterTab(engine::Transform* parent, const std::string& name, const std::string& caption,
                                  engine::Vector2 position, tutorials::JournalTutorialElement::TutorialType tutorial,
                                  std::vector<engine::Ref<tutorials::TutorialElement>>& elements) {
    using core::PanelLayout;
    engine::SceneObject* o = PanelLayout::Box(parent, name, position, {300, 80});
    PanelLayout::AddImage(o, {0.16f, 0.2f, 0.3f, 1});
    auto* button = o->AddComponent<JournalFilterButton>();
    PanelLayout::Label(o->GetTransform(), "Text", "", caption, 32, {0, 0}, {300, 80});
    engine::SceneObject* line = PanelLayout::Box(o->GetTransform(), "Line", {0, -36}, {260, 6});
    PanelLayout::AddImage(line, {1, 1, 1, 1}, false);
    // ToggleEnabled and SetToggleEnabled work on this object, so without the link the tab could
    // not show that it is chosen.
    button->_line = line;
    auto* element = o->AddComponent<tutorials::JournalTutorialElement>();
    element->SetTutorial(tutorial);
    elements.emplace_back(element);
    return button;
}

}  // namespace

// Builds and links the parts without connecting any handlers; that is left to Setup. The parts are
// kept as refs on the component, and the other methods test them before use.
JournalUI* JournalUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    using Tutorial = tutorials::JournalTutorialElement::TutorialType;
    engine::SceneObject* root = PanelLayout::Panel(parent, "JournalUI", {0.1f, 0.1f, 0.15f, 1});
    auto* journal = root->AddComponent<JournalUI>();
    engine::Transform* t = root->GetTransform();
    journal->_titleText = PanelLayout::Label(t, "Title", "", "", 44, {0, 620}, {400, 80});
    journal->_closeButton = PanelLayout::AddButton(t, "ButtonClose", "", "X", {-300, 620}, {100, 90});
    journal->_coinsButton = PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 620}, {200, 90});
    // The coin count is written into the button's own caption, which SetCoinCount reaches through
    // this ref.
    journal->_coinsText = journal->_coinsButton.Get()->GetComponentInChildren<engine::Text>(true);
    // The two tabs stand 320 apart and are 300 wide, which leaves a gap of 20 between them.
    journal->_collectedCollectiblesButton =
        JournalFilterTab(t, "ButtonCollected", "collected", {-160, 520}, Tutorial::TUTORIAL_JOURNAL_BIRDS_COLLECTED,
                     journal->_tutorial);
    journal->_allCollectiblesButton =
        JournalFilterTab(t, "ButtonAll", "all", {160, 520}, Tutorial::TUTORIAL_JOURNAL_ALL_BIRDS, journal->_tutorial);

    engine::SceneObject* search = PanelLayout::Box(t, "SearchInput", {-40, 430}, {560, 70});
    PanelLayout::AddImage(search, {1, 1, 1, 0.15f});
    auto* input = search->AddComponent<engine::InputField>();
    input->SetTextComponent(PanelLayout::Label(search->GetTransform(), "Text", "", "", 30, {0, 0}, {540, 70}));
    journal->_searchInput = input;
    journal->_clearSearchInputButton = PanelLayout::AddButton(t, "ButtonClearSearch", "", "x", {290, 430}, {70, 70});

    engine::SceneObject* view = PanelLayout::Box(t, "ScrollView", {0, -100}, {700, 960});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::SceneObject* content = PanelLayout::Box(view->GetTransform(), "Content", {0, 0}, {700, 960});
    scroll->SetContent(PanelLayout::RectOf(content));
    scroll->SetHorizontal(false);
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(journal->_nonRecordModeGridSize);
    grid->SetSpacing({20, 20});
    journal->_scrollRect = scroll;
    journal->_gridLayout = grid;
    journal->_collectiblesContainer = content->GetTransform();
    engine::Text* none = PanelLayout::Label(t, "NoSearchResults", "", "no results", 32, {0, 200}, {600, 60});
    journal->_noSearchResultsLabel = none->GetSceneObject();
    // Starts hidden; from here on Refilter alone switches it.
    none->GetSceneObject()->SetActive(false);

    // The templates stand inactive under the page; instances are made where they are used.
    engine::SceneObject* templates = PanelLayout::Box(t, "Templates", {0, 0}, {0, 0});
    templates->SetActive(false);
    journal->_journalCollectibleUITemplate = JournalCollectibleUI::Create(templates->GetTransform());
    journal->_collectibleLockedPanelTemplate = JournalCollectibleInfoLockedUI::Create(templates->GetTransform());
    journal->_collectibleUnlockedPanelTemplate = JournalCollectibleInfoUnlockedUI::Create(templates->GetTransform());
    return journal;
}

// Brings the page to an empty journal in normal mode. Cards added earlier are dropped, so
// collectibles and their states have to be supplied after this call, not before it.
void JournalUI::Setup() {
    core::TweenFadeUI::Setup();
    _journalCollectibles.clear();
    _collectiblesStateDictionary.clear();
    if (engine::Transform* container = _collectiblesContainer.Get()) {
        // The children are copied to a local list first, so the loop does not depend on the
        // container's list staying unchanged while objects are destroyed.
        std::vector<engine::Transform*> old = container->Children();
        for (engine::Transform* child : old) engine::Destroy(child->GetSceneObject());
    }
    // Each handler connected here has a matching removal in Cleanup. A new one needs both, or it
    // stays attached to its button after the page is cleaned up.
    if (engine::Button* b = _closeButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalUI::DoCloseButton));
    if (engine::Button* b = _clearSearchInputButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalUI::ClearSearch));
    if (JournalFilterButton* b = _allCollectiblesButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalUI::DoAllButton));
    if (JournalFilterButton* b = _collectedCollectiblesButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalUI::DoCollectedButton));
    if (engine::Button* b = _coinsButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalUI::DoCoinsButton));
    if (engine::InputField* f = _searchInput.Get())
        engine::AddOnce(f->onValueChanged, engine::Bind(this, &JournalUI::DoSearchChanged));
    if (engine::Button* b = _clearSearchInputButton.Get()) b->GetSceneObject()->SetActive(false);
    // Comes last because it runs the filter over the list and map cleared above. It also sets the
    // title, the cell size, the underlines and the visibility of the all tab, so nothing is left
    // over from an earlier record mode.
    SetRecordMode(false);
}

// Takes off the handlers that Setup put on. The cards, the collected flags and any info panels
// already made are left as they are; the next Setup clears the first two.
void JournalUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &JournalUI::DoCloseButton);
    if (engine::Button* b = _clearSearchInputButton.Get()) b->onClick -= engine::Bind(this, &JournalUI::ClearSearch);
    if (JournalFilterButton* b = _allCollectiblesButton.Get()) b->onClick -= engine::Bind(this, &JournalUI::DoAllButton);
    if (JournalFilterButton* b = _collectedCollectiblesButton.Get())
        b->onClick -= engine::Bind(this, &JournalUI::DoCollectedButton);
    if (engine::Button* b = _coinsButton.Get()) b->onClick -= engine::Bind(this, &JournalUI::DoCoinsButton);
    if (engine::InputField* f = _searchInput.Get()) f->onValueChanged -= engine::Bind(this, &JournalUI::DoSearchChanged);
}

// Each opening sets the scroll position back to 1 and empties the search text, so neither carries
// over from the last visit.
void JournalUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    if (engine::ScrollRect* s = _scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
    if (engine::InputField* f = _searchInput.Get()) f->SetText("");
    SendJournalEvent(JournalButtonName::OpenJournal, false, "");
}

// Adds one card per id. A second call with a known id logs a warning and changes nothing, so the
// first card keeps its parameters. The other methods rely on this: they stop at the first card
// whose id matches.
void JournalUI::AddCollectible(const JournalCollectibleUI::Parameters& parameters) {
    for (const auto& ref : _journalCollectibles) {
        if (JournalCollectibleUI* card = ref.Get(); card && card->Params.Id == parameters.Id) {
            engine::Debug::LogWarning("Duplicates disallowed - Journal already contains collectible with id: " +
                                      parameters.Id + ".");
            return;
        }
    }
    const JournalCollectibleUI* templ = _journalCollectibleUITemplate.Get();
    // Without a grid container the card goes directly under the page.
    engine::Transform* container = _collectiblesContainer.Get() ? _collectiblesContainer.Get() : GetTransform();
    if (!templ) return;
    JournalCollectibleUI* card = engine::Instantiate(*templ, container, false);
    card->OnSelected += engine::Bind(this, &JournalUI::DoCollectibleSelected);
    card->Init(parameters);
    // A card added while record mode is on must match those already there, since SetRecordMode
    // reaches just the cards that exist when it is called.
    card->ToggleRecordMode(_isOnRecordMode);
    _journalCollectibles.emplace_back(card);
}

// Collected and Uncollected both go through SetCollected, which stores the flag and filters again.
// Locked is passed straight to the card, and count plays no part in it.
void JournalUI::SetCollectibleItemState(const std::string& id, JournalCollectibleUI::ItemState state, int count) {
    switch (state) {
        case JournalCollectibleUI::ItemState::Locked:
            for (const auto& ref : _journalCollectibles) {
                if (JournalCollectibleUI* card = ref.Get(); card && card->Params.Id == id) {
                    card->SetLocked();
                    break;
                }
            }
            break;
        case JournalCollectibleUI::ItemState::Collected:
            SetCollected(id, true, count);
            break;
        case JournalCollectibleUI::ItemState::Uncollected:
            SetCollected(id, false, count);
            break;
    }
}

void JournalUI::SetCollected(const std::string& id, bool collected, int count) {
    // The flag is stored even if no card has this id yet. It then takes effect in the first
    // Refilter after the card is added.
    _collectiblesStateDictionary[id] = collected;
    for (const auto& ref : _journalCollectibles) {
        if (JournalCollectibleUI* card = ref.Get(); card && card->Params.Id == id) {
            card->SetCollected(collected, count);
            break;
        }
    }
    // The changed flag can move the card in or out of the collected view, so the filter runs again
    // at once.
    Refilter();
}

void JournalUI::SetCoinCount(int coins) {
    if (engine::Text* t = _coinsText.Get()) t->SetText(std::to_string(coins));
}

// Record mode forces the collected filter and hides the all tab, so the player cannot switch back
// to uncollected cards. Leaving the mode selects the all filter again, whichever tab was chosen
// before it.
void JournalUI::SetRecordMode(bool on) {
    _isOnRecordMode = on;
    ToggleFilterByCollected(on);
    if (JournalFilterButton* b = _allCollectiblesButton.Get()) b->GetSceneObject()->SetActive(!on);
    if (engine::Text* t = _titleText.Get()) t->SetText((on ? _recordModeTitle : _journalModeTitle).ToString());
    if (engine::GridLayoutGroup* g = _gridLayout.Get()) g->SetCellSize(on ? _recordModeGridSize : _nonRecordModeGridSize);
    for (const auto& ref : _journalCollectibles)
        if (JournalCollectibleUI* card = ref.Get()) card->ToggleRecordMode(on);
}

// Keeps the two underlines opposite to each other and in step with _filterByCollected. The flag
// has to be set before Refilter, which reads it.
void JournalUI::ToggleFilterByCollected(bool on) {
    if (JournalFilterButton* b = _allCollectiblesButton.Get()) b->SetToggleEnabled(!on);
    if (JournalFilterButton* b = _collectedCollectiblesButton.Get()) b->SetToggleEnabled(on);
    _filterByCollected = on;
    Refilter();
}

void JournalUI::ClearSearch() {
    if (engine::InputField* f = _searchInput.Get()) f->SetText("");
}

// Works out every card's visibility from scratch, so it can be called after any change and as
// often as needed. The search is a substring match on the title that ignores case: "OWL" finds
// "Snowy Owl", because both are lowered first.
void JournalUI::Refilter() {
    engine::InputField* input = _searchInput.Get();
    const std::string search = engine::compat::ToLowerInvariant(input ? input->GetText() : std::string());
    // Starts at the full count and drops by one for each dead ref and each card that fails. With
    // five cards, one dead ref and three failures, 5 - 1 - 3 leaves 1 visible.
    int visible = static_cast<int>(_journalCollectibles.size());
    for (const auto& ref : _journalCollectibles) {
        JournalCollectibleUI* card = ref.Get();
        if (!card) {
            --visible;
            continue;
        }
        bool passesFilter = !_filterByCollected;
        if (!passesFilter) {
            // Uses find rather than the index operator, which would add an entry for each unknown
            // id. An id without an entry counts as not collected.
            auto it = _collectiblesStateDictionary.find(card->Params.Id);
            passesFilter = it != _collectiblesStateDictionary.end() && it->second;
        }
        bool passesSearch =
            search.empty() || engine::compat::ToLowerInvariant(card->Params.Title).find(search) != std::string::npos;
        // Set once: the card's state is the same as switching it on and then off again.
        card->GetSceneObject()->SetActive(passesFilter && passesSearch);
        if (!(passesFilter && passesSearch)) --visible;
    }
    // The label answers a search and nothing else. It stays off when the search is empty, even if
    // the collected tab shows no cards, and also when the journal has no cards at all.
    if (engine::SceneObject* label = _noSearchResultsLabel.Get())
        label->SetActive(!search.empty() && visible == 0 && !_journalCollectibles.empty());
}

// Returns the live tab elements followed by that of the first card added, whether or not the
// filter currently shows that card. Without such a card the tab elements are still returned, after
// a warning.
std::vector<tutorials::TutorialElement*> JournalUI::Tutorial() {
    std::vector<tutorials::TutorialElement*> out;
    for (const auto& ref : _tutorial)
        if (tutorials::TutorialElement* e = ref.Get()) out.push_back(e);
    JournalCollectibleUI* first = _journalCollectibles.empty() ? nullptr : _journalCollectibles.front().Get();
    tutorials::TutorialElement* element = first ? first->TutorialElement() : nullptr;
    if (!element) {
        engine::Debug::LogWarning("JournalUI: no collectible card to explain; the tutorial has only the journal's own elements");
        return out;
    }
    // The list belongs to the card and survives between calls, so it is emptied first; otherwise
    // each call would add the scroll view and the grid again.
    element->Purge().clear();
    if (engine::ScrollRect* s = _scrollRect.Get()) element->Purge().emplace_back(s);
    if (engine::GridLayoutGroup* g = _gridLayout.Get()) element->Purge().emplace_back(g);
    out.push_back(element);
    return out;
}

// The order of the checks matters. A card that is not collected opens the locked panel even in
// record mode, so it can never be reported as the recorded one. A collected card is reported in
// record mode, and otherwise opens its panel or raises OnCollectibleClicked, depending on
// _showCollectibleInfoPanel.
void JournalUI::DoCollectibleSelected(JournalCollectibleUI* card) {
    if (!card) return;
    const JournalCollectibleUI::Parameters& p = card->Params;
    if (p.State != JournalCollectibleUI::ItemState::Collected) {
        SendJournalEvent(JournalButtonName::Card, false, p.Id);
        ShowInfoPanel(_collectibleLockedPanel, _collectibleLockedPanelTemplate.Get(), p);
        return;
    }
    if (_isOnRecordMode) {
        if (OnRecordButtonClicked) OnRecordButtonClicked(p.Id);
        return;
    }
    SendJournalEvent(JournalButtonName::Card, true, p.Id);
    if (_showCollectibleInfoPanel)
        ShowInfoPanel(_collectibleUnlockedPanel, _collectibleUnlockedPanelTemplate.Get(), p);
    else if (OnCollectibleClicked)
        OnCollectibleClicked(p.Id);
}

// Makes the panel on first use and keeps it in the given ref for later cards. Only
// DoCollectibleSelected calls this, with the two panel types, so the body can stay here instead of
// in the header.
template <class Panel>
void JournalUI::ShowInfoPanel(engine::Ref<Panel>& panel, const Panel* templ, const JournalCollectibleUI::Parameters& p) {
    if (!panel) {
        if (!templ) return;
        Panel* made = engine::Instantiate(*templ, GetTransform(), false);
        // Connected once, when the panel is made. Doing it on every showing would run
        // DoInfoPanelClosed several times for one close.
        made->OnClosed += engine::Bind(this, &JournalUI::DoInfoPanelClosed);
        made->Setup();
        panel = made;
    }
    Panel* shown = panel.Get();
    // Runs on every showing, because a reused panel still holds the previous card's data.
    shown->Init(p);
    shown->ShowTween();
}

// Serves both kinds of panel through their shared base. The refs are not cleared, so the same
// panel can be shown again.
void JournalUI::DoInfoPanelClosed(JournalCollectibleInfoUI* panel) {
    SendJournalEvent(JournalButtonName::CloseCard, false, "");
    if (panel) panel->HideTween();
}

void JournalUI::DoCloseButton() {
    // Sent before the owner is told, so the event goes out even if the owner's handler takes the
    // page down.
    SendJournalEvent(JournalButtonName::Back, false, "");
    if (OnCloseButtonClicked) OnCloseButtonClicked();
}

void JournalUI::DoCoinsButton() {
    SendJournalEvent(JournalButtonName::CoinShop, false, "");
    if (OnCoinsButtonClicked) OnCoinsButtonClicked();
}

void JournalUI::DoCollectedButton() {
    SendJournalEvent(JournalButtonName::CollectiblesObtained, false, "");
    ToggleFilterByCollected(true);
}

void JournalUI::DoAllButton() {
    SendJournalEvent(JournalButtonName::AllCollectibles, false, "");
    ToggleFilterByCollected(false);
}

// The text passed in decides just whether the clear button shows; Refilter reads the search from
// the field itself.
void JournalUI::DoSearchChanged(const std::string& text) {
    if (engine::Button* b = _clearSearchInputButton.Get()) b->GetSceneObject()->SetActive(!text.empty());
    Refilter();
}

// Each press undoes one step: an open locked panel first, then an open unlocked one, and the page
// itself when neither is visible. That last step goes through DoCloseButton, so it sends the same
// event and raises the same delegate as the close button.
void JournalUI::DoClickHardwareBackButton() {
    if (JournalCollectibleInfoLockedUI* p = _collectibleLockedPanel.Get(); p && p->IsVisible()) {
        p->Hide();
        return;
    }
    if (JournalCollectibleInfoUnlockedUI* p = _collectibleUnlockedPanel.Get(); p && p->IsVisible()) {
        p->Hide();
        return;
    }
    DoCloseButton();
}

// Without an app controller or a platform service the event is silently dropped, and the page goes
// on working. The flag is true just for a collected card tapped outside record mode; buttons that
// concern no card pass an empty id.
void JournalUI::SendJournalEvent(const char* button, bool isCollected, const std::string& collectibleId) {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    if (!platform) return;
    host::TappedButtonInJournal event;
    event.gameId = _gameId;
    event.button = button;
    event.isCollected = isCollected;
    event.collectibleId = collectibleId;
    platform->SendPayloadAnalytic(event);
}

}  // namespace meta
