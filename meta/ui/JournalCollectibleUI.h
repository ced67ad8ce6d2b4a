/*
 * Declares the journal card and the record of data that drives it. An owner fills Parameters and
 * passes them to Init, which keeps a copy in Params; SetCollected and SetLocked later change the
 * look and that copy together. The same Parameters type also feeds the details panels, so some
 * fields matter there and not on the card.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Image;
class Material;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace meta {

// One collectible's card in the journal: its picture, title, count and state look.
class JournalCollectibleUI : public core::TweenFadeUI, public engine::IPointerClickHandler {
public:
    // The numeric order is the sort order of the cards: CompareTo compares these values directly,
    // so renumbering them reorders the journal.
    enum class ItemState { Collected = 0, Uncollected = 1, Locked = 2 };

    struct Parameters {
        std::string Id;
        std::string Title;
        std::shared_ptr<engine::Sprite> Image;
        // May be null; the card then shows Image in greyscale while uncollected.
        std::shared_ptr<engine::Sprite> ImageUncollected;
        ItemState State = ItemState::Uncollected;
        // Not shown on the card itself; the unlocked details panel displays it.
        std::string Description;
        // Null hides the card's lock object.
        std::shared_ptr<engine::Sprite> ImageLock;
        // One icon each in the unlocked details panel; the card does not draw them.
        std::vector<std::shared_ptr<engine::Sprite>> Spendables;
        // A negative value hides the counter on a collected card; 0 is shown.
        int CollectedCount = 0;
        int SortOrder = 0;

        // Collected before uncollected before locked, then by sort order.
        int CompareTo(const Parameters& other) const;
        // Compares member by member, and sprites by pointer: two separately loaded sprites with
        // the same picture count as different.
        friend bool operator==(const Parameters&, const Parameters&) = default;
    };

    // The card's full layout (the journal keeps one as its card template).
    static JournalCollectibleUI* Create(engine::Transform* parent);

    // Kept apart from the image widget so that SetCollected can swap the pictures back and forth
    // without a new Init.
    std::shared_ptr<engine::Sprite> CollectedImage;
    std::shared_ptr<engine::Sprite> UncollectedImage;
    // The card's parameters; the card writes its count and state back into them.
    Parameters Params;
    // Raised on a click with this card, in whatever state it is.
    engine::Delegate<void(JournalCollectibleUI*)> OnSelected;

    // Can be called again to reuse the card for another collectible. It leaves the card collected
    // or uncollected, so SetLocked has to come after it.
    void Init(const Parameters& parameters);
    // Updates the count and state in Params without needing the full parameters again.
    void SetCollected(bool collected, int count);
    // Undone by the next SetCollected or Init.
    void SetLocked();
    void ToggleRecordMode(bool on);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // What the card shows, for its owner and tests.
    engine::Text* TitleText() const { return _titleText.Get(); }
    // Has its text set even while the counter is hidden, so check CollectedCountContainer to learn
    // whether it is visible.
    engine::Text* CollectedCountText() const { return _collectedCountText.Get(); }
    // The normal view's picture; the record view has its own image.
    engine::Image* CollectibleImage() const { return _collectibleImage.Get(); }
    engine::Image* LockImage() const { return _lockImage.Get(); }
    engine::SceneObject* PlayButton() const { return _playButton.Get(); }
    engine::SceneObject* CollectedCountContainer() const { return _collectedCountContainer.Get(); }
    engine::SceneObject* RecordModeContainer() const { return _recordModeContainer.Get(); }
    engine::SceneObject* NonRecordModeContainer() const { return _nonRecordModeContainer.Get(); }
    tutorials::TutorialElement* TutorialElement() const { return _tutorialElement.Get(); }

private:
    void SetGroup(const std::vector<engine::Ref<engine::SceneObject>>& group, bool active);

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Image> _frameBackground;
    engine::Ref<engine::Image> _frameBorder;
    // Worn by the picture while the card is uncollected or locked; a collected picture has its
    // material reset to null.
    std::shared_ptr<engine::Material> _uncollectedMaterial;
    engine::Ref<engine::Image> _collectibleImage;
    engine::Ref<engine::Image> _lockImage;
    // Frame colours for the two looks. The locked look has none of its own and borrows the
    // uncollected pair.
    engine::Color _collectedBackgroundColor{1, 1, 1, 1};
    engine::Color _collectedBorderColor{0.95f, 0.75f, 0.2f, 1};
    engine::Color _uncollectedBackgroundColor{0.4f, 0.4f, 0.45f, 1};
    engine::Color _uncollectedBorderColor{0.25f, 0.25f, 0.3f, 1};
    std::shared_ptr<engine::Material> _collectedBackgroundMaterial;
    std::shared_ptr<engine::Material> _uncollectedBackgroundMaterial;
    std::shared_ptr<engine::Sprite> _lock;
    engine::Ref<engine::SceneObject> _recordModeContainer;
    engine::Ref<engine::SceneObject> _nonRecordModeContainer;
    engine::Ref<engine::Text> _titleTextRecordMode;
    engine::Ref<engine::Image> _collectibleImageRecordMode;
    engine::Ref<engine::Text> _collectedCountText;
    engine::Ref<engine::SceneObject> _collectedCountContainer;
    // Groups of objects toggled as one by SetGroup. The first two follow collected and not
    // collected, and both go off under a forced lock.
    std::vector<engine::Ref<engine::SceneObject>> _unlockedActive;
    std::vector<engine::Ref<engine::SceneObject>> _lockedActive;
    // Shown under a forced lock, while the group below is hidden; SetCollected reverses both.
    std::vector<engine::Ref<engine::SceneObject>> _forcedLockedActive;
    std::vector<engine::Ref<engine::SceneObject>> _forcedLockedInactive;
    engine::Ref<engine::SceneObject> _playButton;
    engine::Ref<engine::Text> _playText;
    engine::Ref<tutorials::TutorialElement> _tutorialElement;
};

}  // namespace meta
