/*
 * Keeps the collectible buttons as an ordered list of id and button pairs and declares the
 * operations that fill, sort, scroll, highlight and move that strip. Some operations take a
 * collectible id and others an index, and a change of order changes which button an index means.
 * Settings with defaults sit in public fields, while the list, positions and tutorial state are
 * private and read through accessors. Work spread over time is declared as routines, started from
 * plain methods that take the same arguments.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class AudioSource;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace backend {
class CollectibleDataAsset;
}
namespace core {
class CanvasFader;
}

namespace legacymap {

class ComicPanel;
class ItemInfoPanel;
class ItemsCollectionButton;

// The journal of the legacy map game: a horizontally scrolling strip with one button per
// collectible. Collapsed, only a sliver shows at the screen edge; a tap expands it over a dimmed
// background and a touch outside collapses it again. The button nearest the centre is scaled up
// and highlighted while the player scrolls. It also plays the journal tutorial.
class ItemsCollectionPanel : public engine::Component {
public:
    // Independent of `fadeTime`, which merely has the same 0.25 default: changing one leaves the
    // other as it is, and this one cannot be set per panel.
    static constexpr float TOGGLE_DURATION = 0.25f;
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using ClickCallback = engine::Delegate<void(const std::string&)>;
    // Collectible id -> button, in the order `SortItems` gives (insertion order until then).
    using ItemList = std::vector<std::pair<std::string, engine::Ref<ItemsCollectionButton>>>;

    // Builds the strip, collapsed at the left edge, with its button template, under `parent`.
    static ItemsCollectionPanel* Create(engine::Transform* parent);
    // This delegate and the next are static and pass no arguments, so a handler cannot tell from
    // the call which panel raised it. They are returned by reference so that callers work on the
    // delegate itself, not on a copy.
    static engine::Delegate<void()>& OnTutorialFinished();
    static engine::Delegate<void()>& OnPanelCollapsed();

    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default one. It suppresses the implicit move constructor too, so constructing from a
    // temporary goes through the copy constructor.
    ItemsCollectionPanel() = default;
    ItemsCollectionPanel(const ItemsCollectionPanel& other);
    ~ItemsCollectionPanel() override;

    // The field has the same name as its type, so inside the class the bare name means the field;
    // the type needs its `legacymap::` qualifier here and in the members that follow.
    engine::Ref<legacymap::ItemInfoPanel> ItemInfoPanel;
    // Held for the screens that show a collectible's comic.
    engine::Ref<legacymap::ComicPanel> ComicPanel;
    engine::Ref<engine::SceneObject> itemsCollectionButtonTemplate;
    engine::Ref<engine::RectTransform> rtRoot;
    engine::Ref<engine::RectTransform> rtContent;
    engine::Ref<engine::Image> image_blackBackground;
    engine::Ref<engine::Text> text_title, text_tutorialTitle;
    engine::Ref<engine::SceneObject> viewPortParent;
    bool startHidden = false;
    bool startCollapsed = true;
    float fadeTime = 0.25f;
    float nonHighlightedButtonAlpha = 0.5f;
    float collapsedVisiblePercentage = 10;
    // Starts empty. Check the size before indexing, as `operator[]` on a vector does no bounds
    // check.
    std::vector<engine::Color> ButtonColors;

    bool IsLocked = false;
    // The current state, as opposed to the setting `startCollapsed`: it begins false while that
    // one begins true, so a newly constructed panel reads as expanded until the flag is set.
    bool IsCollapsed = false;
    // Gives the live list, not a copy. Growing or shrinking the vector can leave iterators and
    // element references dangling, so finish a loop over it before adding or removing buttons.
    const ItemList& Items() const { return _items; }
    ItemsCollectionButton* FindItem(const std::string& id) const;

    // Each `SpritePtr` comes by value and shares ownership, so its sprite lives at least as long
    // as the call; `collectible` is a raw pointer and carries no ownership.
    virtual void AddToItemsCollectionPanel(ClickCallback cbButtonClick, backend::CollectibleDataAsset* collectible,
                                           int count, const std::string& shortDescription,
                                           const std::string& description, SpritePtr itemType, SpritePtr token1,
                                           SpritePtr token2, SpritePtr token3);
    virtual void SortItems();
    void SetRandomItemColor(ItemsCollectionButton* button);
    void SetItemCollected(const std::string& id, int nAmount);
    void IncrementItemCollected(const std::string& id, int amount);
    void InitItemsDownloadProgress(backend::CollectibleDataAsset* collectible);

    void Show(bool setInteractable);
    void Hide(bool isInstant);
    void Collapse(bool instant, bool isSendAnalytics);
    void Expand(bool instant);
    void OnTogglePanel(bool instant);
    bool IsActive() const;

    // Only stores the string; `text_title` is not touched here, so the call alone does not change
    // what is on screen.
    void SetTitleText(const std::string& text) { titleText = text; }
    void SetTitleCountText(const std::string& text);
    void SetTutorialTitleText(const std::string& text);
    void ShowTitle();
    void HideTitle();

    void SetButtonHighlight(ItemsCollectionButton* button, bool highlight);
    void RefreshButtonScales();
    void OnValueChanged();
    void UpdatePadding(float duration);

    void StartTutorial();
    void StopTutorial();
    void StartShake();
    void StopShake();
    void ScaleUp(engine::Transform* t, bool loop);
    void ScaleDown(engine::Transform* t);
    bool IsTutorialActive() const { return isTutorialActive; }

    void CenterButton(ItemsCollectionButton* button, float duration);
    void ScrollToIndex(int index);
    void ScrollToInverseIndex(int index);
    void ScrollToItemByKey(const std::string& itemId);
    void ScrollToLastIndex();
    void ResetScroll();

    void DestroyButton(int index);
    void DestroyAllButtons();

    engine::Vector2 CollapsedPos() const { return collapsedPos; }
    engine::Vector2 ExpandedPos() const { return expandedPos; }
    float PaddingExpanded() const { return paddingExpanded; }

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    engine::Routine StartRoutine_();
    // Takes its `Ref`s by value, so the routine works with its own handles instead of references
    // to a caller's variables, which may be gone before it ends.
    engine::Routine WaitForImage(engine::Ref<ItemsCollectionButton> button,
                                 engine::Ref<backend::CollectibleDataAsset> collectible);
    engine::Routine PaddingRoutine(float duration);
    engine::Routine CenterRoutine(engine::Ref<ItemsCollectionButton> button, float duration);
    void OnFinishedAnimating();
    void OnStartJournalTutorial();
    ItemsCollectionButton* FirstButton() const;
    void ScrollTo(float position);
    float PanelWidth() const;

    ItemList _items;
    engine::Ref<core::CanvasFader> _fader;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::HorizontalLayoutGroup> _layout;
    engine::Ref<engine::RectTransform> rtPanel;
    engine::Vector2 collapsedPos, expandedPos;
    float collapsedPosX = 0;
    bool isAnimating = false;
    float paddingExpanded = 0;
    float snapThresholdX = 0;
    size_t indexColor = 0;
    std::string titleText;
    // Separate handles let padding and centring be controlled independently. The other two
    // routines have no handle among these fields.
    engine::RoutineHandle _paddingRoutine, _centerRoutine;
    bool isTutorialActive = false;
    engine::Ref<ItemsCollectionButton> firstButton;
};

}  // namespace legacymap
