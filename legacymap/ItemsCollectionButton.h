/*
 * Declares the button that the items strip copies from a template and then fills through setters.
 * The strip sets the collectible first, then name, id and texts, then picture and count, and the
 * click callback last. The texts and sprites are merely held here until the info button passes
 * them to the card. The virtual members let a derived button replace the collectible, the
 * collected look, the order or the info tap.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace backend {
class CollectibleDataAsset;
}

namespace legacymap {

class ItemsCollectionPanel;

// One item of the items strip: the button of one collectible, with its picture (black until
// collected), its collected count, a hint (search hint or download state) and an info button.
class ItemsCollectionButton : public engine::Component {
public:
    using ClickCallback = engine::Delegate<void(const std::string&)>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Builds a button template (inactive) under `parent`.
    static ItemsCollectionButton* Create(engine::Transform* parent);

    ItemsCollectionButton() = default;
    ItemsCollectionButton(const ItemsCollectionButton& other);
    ~ItemsCollectionButton() override;

    engine::Ref<engine::Image> image_main;
    engine::Ref<engine::Image> image_mainShadow;
    engine::Ref<engine::Button> button_item, button_itemInfo;
    // SetCollected chooses between these two for the background: the default for a collected item,
    // the muted one otherwise.
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color mutedColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::Text> text_uncollectedItem;
    engine::Ref<engine::Text> text_collectedAmount;
    // When true, SetButtonColorOverride does nothing, while SetButtonColor still works.
    bool disableButtonColorOverride = false;

    std::string ShortDescription;
    std::string Description;
    // Written by SetMainImage and emptied by SetLoadingMainImage, so the info card gets null while
    // the picture loads.
    SpritePtr mainImage;
    SpritePtr itemType;
    // A null token hides its picture on the info card.
    SpritePtr Token1, Token2, Token3;

    virtual backend::CollectibleDataAsset* collectible() const;
    virtual void set_collectible(backend::CollectibleDataAsset* value);

    const std::string& ItemName() const { return itemName; }
    // Also rewrites the hint, so it replaces a download message that stands there.
    void SetItemName(const std::string& name);
    // Parsed from the label's text; without a label it is 0.
    int CollectedAmount() const;
    void SetCollectedAmount(int amount);
    const std::string& ItemId() const { return itemId; }
    void SetItemId(const std::string& id) { itemId = id; }
    bool IsCollected() const { return isCollected; }

    // Holds one callback; a second call replaces the first.
    void SetOnClickCallback(ClickCallback onClick) { OnClickCb = std::move(onClick); }
    virtual void SetCollected(bool state);
    void SetMainImage(SpritePtr sprite);
    void SetLoadingMainImage();
    void InitDownloadState();
    engine::Routine UpdateDownloadProgressIE();
    void ShowUncollectedItemText();
    void HideUncollectedItemText();

    // The strip's ordering: uncollected before collected, then names in reverse order.
    virtual int CompareTo(const ItemsCollectionButton& other) const;

    void SetButtonColor(const engine::Color& color);
    void SetMainImageColor(const engine::Color& color);
    void SetButtonColorOverride(const engine::Color& color);
    void SetButtonInteractable(bool state);
    void StartFlash();
    void StopFlash();

    void OnItemButtonClicked();
    virtual void OnItemInfoButtonClicked();
    void SendTappedCollectibleJournalAnalytics();
    void SendTappedInfoCardAnalytics();

    // Null before WhenCreated, which looks for the image on the button's own object.
    engine::Image* image_background() const { return _imageBackground.Get(); }
    ItemsCollectionPanel* itemsCollectionPanel() const { return _itemsCollectionPanel.Get(); }

    void WhenCreated() override;
    void WhenStarted() override;

private:
    engine::Routine ClickRoutine();
    void ShowUncollectedMessage();
    void SetHint(const std::string& text);
    template <class Payload>
    void SendTapped() const;
    float MainFill() const;
    void SetMainFill(float fill);

    engine::Ref<backend::CollectibleDataAsset> _collectible;
    std::string itemName;
    std::string itemId;
    bool isCollected = false;
    engine::Ref<ItemsCollectionPanel> _itemsCollectionPanel;
    engine::Ref<engine::Image> _imageBackground;
    ClickCallback OnClickCb;
    // Kept so that a second tap before the next frame replaces the first instead of running beside
    // it.
    engine::RoutineHandle _clickRoutine;
    engine::RoutineHandle _downloadRoutine;
    // Set while a flash runs; StopFlash kills the tween and empties this.
    engine::TweenPtr _flash;
};

}  // namespace legacymap
