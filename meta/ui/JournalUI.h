/*
 * Declares the journal page with its inputs, its outgoing delegates and read access to its parts.
 * An owner calls Create, Setup and Init, adds collectibles, sets their states and then shows the
 * page. Player choices come back through the four delegates. Card order lives in a vector and
 * collected flags in a map keyed by id, while two bools hold the chosen filter and the mode.
 * Changes to the flags, the filter or the search end in Refilter, which applies them to the cards.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "host/localization/LocKeyLookup.h"
#include "meta/ui/JournalCollectibleUI.h"

namespace engine {
// The engine types from here on are named just in pointers and refs, so the full headers are
// included by the .cpp.
class Button;
class GridLayoutGroup;
class InputField;
class ScrollRect;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace meta {

class JournalCollectibleInfoUI;
class JournalCollectibleInfoLockedUI;
class JournalCollectibleInfoUnlockedUI;
class JournalFilterButton;

// A searchable journal of a game's collectibles: a grid of cards, a filter between all and the
// collected ones, and info panels over the grid. In record mode it shows only collected cards
// and reports the one picked.
class JournalUI : public core::TweenFadeUI {
public:
    static JournalUI* Create(engine::Transform* parent);

    engine::Delegate<void(const std::string&)> OnCollectibleClicked;
    // Raised by the close button, and by the hardware back button when no info panel is open. The
    // page does not hide itself in that case; closing it is up to the owner.
    engine::Delegate<void()> OnCloseButtonClicked;
    // Raised in record mode for a collected card, in place of the info panel, with the id of that
    // card.
    engine::Delegate<void(const std::string&)> OnRecordButtonClicked;
    engine::Delegate<void()> OnCoinsButtonClicked;

    // Shows the unlocked info panel for a collected card (else raises OnCollectibleClicked).
    bool _showCollectibleInfoPanel = true;

    void Setup() override;
    void Cleanup() override;
    // The id is used just to label analytics events.
    void Init(const std::string& gameId) { _gameId = gameId; }
    void ShowTween(Callback callback = {}) override;

    void AddCollectible(const JournalCollectibleUI::Parameters& parameters);
    // For Locked the count is ignored; the other two states pass it on to the card.
    void SetCollectibleItemState(const std::string& id, JournalCollectibleUI::ItemState state, int count);
    void SetCollected(const std::string& id, bool collected, int count);
    void SetCoinCount(int coins);
    void SetRecordMode(bool on);
    void ToggleFilterByCollected(bool on);
    void ClearSearch();
    // Counts all entries of the list, including cards that the filter or the search hides.
    int TotalCollectibles() const { return static_cast<int>(_journalCollectibles.size()); }
    // The journal's own tutorial elements, then the first card's (its purge list set to the grid's
    // scroll view and layout).
    std::vector<tutorials::TutorialElement*> Tutorial();

    // Shows the cards that pass the filter and the search, and the no-results label.
    void Refilter();

    // The parts of the page, for owners and tests.
    const std::vector<engine::Ref<JournalCollectibleUI>>& Cards() const { return _journalCollectibles; }
    engine::InputField* SearchInput() const { return _searchInput.Get(); }
    engine::SceneObject* NoSearchResultsLabel() const { return _noSearchResultsLabel.Get(); }
    engine::Button* ClearSearchInputButton() const { return _clearSearchInputButton.Get(); }
    JournalFilterButton* AllCollectiblesButton() const { return _allCollectiblesButton.Get(); }
    JournalFilterButton* CollectedCollectiblesButton() const { return _collectedCollectiblesButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }
    engine::Text* TitleText() const { return _titleText.Get(); }
    engine::Text* CoinsText() const { return _coinsText.Get(); }
    engine::GridLayoutGroup* GridLayout() const { return _gridLayout.Get(); }
    // Null until a card that is not collected has been tapped, since the panel is made on first
    // use. UnlockedPanel likewise waits for a collected card.
    JournalCollectibleInfoLockedUI* LockedPanel() const { return _collectibleLockedPanel.Get(); }
    JournalCollectibleInfoUnlockedUI* UnlockedPanel() const { return _collectibleUnlockedPanel.Get(); }
    bool IsOnRecordMode() const { return _isOnRecordMode; }
    bool FilterByCollected() const { return _filterByCollected; }

protected:
    // Virtual, so a subclass can change what a tap on a card does; AddCollectible connects each
    // card to it.
    virtual void DoCollectibleSelected(JournalCollectibleUI* card);
    void DoClickHardwareBackButton() override;

private:
    void DoCloseButton();
    void DoCoinsButton();
    void DoAllButton();
    void DoCollectedButton();
    void DoSearchChanged(const std::string& text);
    void DoInfoPanelClosed(JournalCollectibleInfoUI* panel);
    template <class Panel>
    void ShowInfoPanel(engine::Ref<Panel>& panel, const Panel* templ, const JournalCollectibleUI::Parameters& p);
    void SendJournalEvent(const char* button, bool isCollected, const std::string& collectibleId);

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<JournalFilterButton> _allCollectiblesButton;
    engine::Ref<JournalFilterButton> _collectedCollectiblesButton;
    engine::Ref<engine::Transform> _collectiblesContainer;
    engine::Ref<engine::InputField> _searchInput;
    engine::Ref<engine::Button> _clearSearchInputButton;
    engine::Ref<engine::SceneObject> _noSearchResultsLabel;
    // Sources for copies, kept under an inactive object. The panels actually shown are in
    // _collectibleLockedPanel and _collectibleUnlockedPanel.
    engine::Ref<JournalCollectibleInfoLockedUI> _collectibleLockedPanelTemplate;
    engine::Ref<JournalCollectibleInfoUnlockedUI> _collectibleUnlockedPanelTemplate;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Button> _coinsButton;
    engine::Ref<JournalCollectibleUI> _journalCollectibleUITemplate;
    engine::Ref<engine::Text> _titleText;
    host::LocKeyLookup _recordModeTitle{"JOURNAL_RECORD_MODE_TITLE", "pick a collectible"};
    host::LocKeyLookup _journalModeTitle{"JOURNAL_MODE_TITLE", "journal"};
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    // The content is 700 wide with gaps of 20. Two record cells take 2 * 300 + 20 = 620, and three
    // normal cells take 3 * 200 + 2 * 20 = 640, so a change of width can alter how many fit in a
    // row.
    engine::Vector2 _recordModeGridSize{300, 380};
    engine::Vector2 _nonRecordModeGridSize{200, 260};
    engine::Ref<engine::ScrollRect> _scrollRect;
    // Holds the elements of the two tabs, filled in Create. The first card's element is looked up
    // on each call of Tutorial() and not stored here.
    std::vector<engine::Ref<tutorials::TutorialElement>> _tutorial;

    // Kept in the order of adding, without repeated ids. Refs can go dead, so each use tests them.
    std::vector<engine::Ref<JournalCollectibleUI>> _journalCollectibles;
    // Kept apart from the cards, so a state can arrive before its card does. A missing id means
    // not collected.
    std::map<std::string, bool> _collectiblesStateDictionary;
    // Change it through ToggleFilterByCollected, which also moves the underline and filters the
    // cards again.
    bool _filterByCollected = false;
    engine::Ref<JournalCollectibleInfoLockedUI> _collectibleLockedPanel;
    engine::Ref<JournalCollectibleInfoUnlockedUI> _collectibleUnlockedPanel;
    bool _isOnRecordMode = false;
    std::string _gameId;
};

}  // namespace meta
