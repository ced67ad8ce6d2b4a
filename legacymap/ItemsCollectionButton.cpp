/*
 * Runs one button of the items strip: it shows a collectible as loading, downloading or ready,
 * collected or not, and answers taps on the item and on its info button. The main picture's fill
 * amount doubles as state that the hint and click code read back, a full picture counting as
 * ready. The collectible has to be set before the picture and the collected state, because those
 * calls read the asset. A tap that gets through ends in ClickRoutine, which either expands the
 * strip or hands the item over and closes it.
 */
#include "legacymap/ItemsCollectionButton.h"

#include <cmath>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/legacy/UserData.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/TappedCollectibleJournalPayload.h"
#include "host/analytics/TappedInfoCardsPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/ScriptLocalization.h"
#include "host/platform/IPlatformService.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/LegacyTexts.h"

namespace legacymap {

namespace {
using ImageStatus = backend::CollectibleDataAsset::ImageStatusValues;

// The search goes on after the inserted text, so a replacement that contains the search text is
// not expanded again: with "a" to "aa", "ba" becomes "baa" and the search resumes at 3. An empty
// search text would match without end, hence the early return.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

ItemsCollectionButton::ItemsCollectionButton(const ItemsCollectionButton& other) = default;
ItemsCollectionButton::~ItemsCollectionButton() = default;

ItemsCollectionButton* ItemsCollectionButton::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "ItemsCollectionButton", {0, 0}, {220, 220});
    // A template: its copies are created (and wire their buttons) when they are activated.
    root->SetActive(false);
    core::PanelLayout::AddImage(root, engine::Color::White());
    engine::Transform* t = root->GetTransform();
    auto* button = root->AddComponent<ItemsCollectionButton>();
    button->button_item = root->AddComponent<engine::Button>();
    button->image_mainShadow =
        core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Shadow", {4, -4}, {180, 180}), {0, 0, 0, 0.4f}, false);
    engine::Image* main = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Main", {0, 0}, {180, 180}),
                                                      engine::Color::White(), false);
    // The fill amount, which shows the download progress, takes effect on an image of the filled
    // type.
    main->SetType(engine::Image::Type::Filled);
    button->image_main = main;
    button->text_uncollectedItem = core::PanelLayout::Label(t, "Hint", "", "", 22, {0, -130}, {220, 60});
    button->text_collectedAmount = core::PanelLayout::Label(t, "Count", "", "", 28, {80, 80}, {60, 40});
    button->button_itemInfo = core::PanelLayout::AddButton(t, "Info", "", "i", {90, -90}, {50, 50});
    return button;
}

backend::CollectibleDataAsset* ItemsCollectionButton::collectible() const { return _collectible.Get(); }

void ItemsCollectionButton::set_collectible(backend::CollectibleDataAsset* value) { _collectible = value; }

// The strip is looked up once, here, so the button has to be under it before it is activated.
// AddToItemsCollectionPanel sees to this by instantiating the inactive template inside the strip's
// content.
void ItemsCollectionButton::WhenCreated() {
    _itemsCollectionPanel = GetComponentInParent<ItemsCollectionPanel>(true);
    _imageBackground = GetComponent<engine::Image>();
    if (engine::Button* b = button_item.Get()) b->onClick += engine::Bind(this, &ItemsCollectionButton::OnItemButtonClicked);
    if (engine::Button* b = button_itemInfo.Get())
        b->onClick += engine::Bind(this, &ItemsCollectionButton::OnItemInfoButtonClicked);
}

void ItemsCollectionButton::WhenStarted() { HideUncollectedItemText(); }

// A missing image counts as empty, which the click code takes as not ready.
float ItemsCollectionButton::MainFill() const {
    engine::Image* image = image_main.Get();
    return image ? image->FillAmount() : 0.f;
}

void ItemsCollectionButton::SetMainFill(float fill) {
    if (engine::Image* image = image_main.Get()) image->SetFillAmount(fill);
}

void ItemsCollectionButton::SetHint(const std::string& text) {
    if (engine::Text* hint = text_uncollectedItem.Get()) hint->SetText(text);
}

void ItemsCollectionButton::SetItemName(const std::string& name) {
    itemName = name;
    // The placeholder is replaced before the text is lowercased, because the search for it is
    // case-sensitive. The stored name keeps its case for sorting and for the journal spawn type.
    std::string text = ReplaceAll(host::ScriptLocalization::CORE_UNCOLLECTED_ITEM_SEARCH(), "[itemName]",
                                  "<color=yellow>" + name + "</color>");
    SetHint(engine::compat::ToLowerInvariant(text));
}

// The label itself stores the count, so this reads back what SetCollectedAmount wrote. Amounts
// below 1 are written as empty text, so a negative amount is not kept.
int ItemsCollectionButton::CollectedAmount() const {
    engine::Text* label = text_collectedAmount.Get();
    return label ? LegacyTexts::ParseCount(label->GetText()) : 0;
}

void ItemsCollectionButton::SetCollectedAmount(int amount) {
    if (engine::Text* label = text_collectedAmount.Get()) label->SetText(amount < 1 ? "" : std::to_string(amount));
}

// The colour follows the collected state and the fill follows the download: an uncollected item
// whose asset is ready is a full black shape. Without a ready asset the picture is emptied, and
// the hint says that the download is queued once the picture itself has arrived.
void ItemsCollectionButton::SetCollected(bool state) {
    isCollected = state;
    SetButtonColor(state ? defaultColor : mutedColor);
    SetMainImageColor(state ? engine::Color::White() : engine::Color{0, 0, 0, 1});
    backend::CollectibleDataAsset* asset = _collectible.Get();
    if (asset && asset->IsReady()) {
        SetMainFill(1);
        if (engine::Text* hint = text_uncollectedItem.Get()) hint->GetSceneObject()->SetActive(false);
        return;
    }
    SetMainFill(0);
    if (asset && asset->ImageStatus == ImageStatus::Ready) SetHint(host::ScriptLocalization::COLLECTIBLE_DOWNLOAD_QUEUED());
}

void ItemsCollectionButton::SetMainImage(SpritePtr sprite) {
    // Kept before the image check, since the info card takes its picture from this field.
    mainImage = sprite;
    engine::Image* main = image_main.Get();
    if (!main) return;
    main->SetSprite(sprite);
    backend::CollectibleDataAsset* asset = _collectible.Get();
    // An asset without a bundle name has no template to wait for. The picture is filled when both
    // content and image are there; otherwise the sprite is set but stays at fill 0 until a later
    // call fills it.
    bool contentThere = asset && (asset->IsTemplateDownloaded() || asset->TemplateAssetBundleName.empty());
    if (contentThere && asset->ImageStatus == ImageStatus::Ready) {
        main->SetFillAmount(1);
        if (engine::Text* hint = text_uncollectedItem.Get()) hint->GetSceneObject()->SetActive(false);
    } else {
        main->SetFillAmount(0);
    }
    main->SetEnabled(true);
    if (engine::Image* shadow = image_mainShadow.Get()) {
        shadow->SetSprite(sprite);
        shadow->SetEnabled(true);
    }
}

// Disables both pictures while they have no sprite; SetMainImage enables them again. The hint
// meanwhile carries the item's name, from the asset or, if that is gone, from the stored name.
void ItemsCollectionButton::SetLoadingMainImage() {
    mainImage.reset();
    engine::Image* main = image_main.Get();
    if (!main) return;
    main->SetSprite(nullptr);
    main->SetFillAmount(1);
    main->SetEnabled(false);
    if (engine::Image* shadow = image_mainShadow.Get()) {
        shadow->SetSprite(nullptr);
        shadow->SetEnabled(false);
    }
    backend::CollectibleDataAsset* asset = _collectible.Get();
    if (engine::Text* hint = text_uncollectedItem.Get()) {
        hint->GetSceneObject()->SetActive(true);
        hint->SetText(engine::compat::ToLowerInvariant(asset ? asset->Name : itemName));
    }
}

// One download routine per button: a new start replaces the running one.
void ItemsCollectionButton::InitDownloadState() {
    StopRoutine(_downloadRoutine);
    _downloadRoutine = StartRoutine(UpdateDownloadProgressIE());
}

// Waits in two stages: frame by frame for the picture, then once a second for the rest of the
// asset. The asset is taken into a local reference at the start, so a later set_collectible does
// not redirect a running routine, and it is tested again after each wait because it may be gone.
engine::Routine ItemsCollectionButton::UpdateDownloadProgressIE() {
    engine::Ref<backend::CollectibleDataAsset> asset = _collectible;
    if (!asset) co_return;
    SetHint(engine::compat::ToLowerInvariant(asset->Name));
    while (asset && asset->ImageStatus != ImageStatus::Ready) {
        // A picture that failed for good keeps the loading look.
        if (asset->ImageStatus == ImageStatus::Error) co_return;
        co_await engine::NextFrame{};
    }
    if (!asset) co_return;
    SetHint(host::ScriptLocalization::COLLECTIBLE_DOWNLOAD_QUEUED());
    SetMainFill(0);
    while (asset) {
        if (asset->IsReady()) {
            SetMainFill(1);
            // Puts the search hint back in place of the download text; the hint then stays visible
            // for an uncollected item.
            SetItemName(itemName);
            if (engine::Text* hint = text_uncollectedItem.Get()) hint->GetSceneObject()->SetActive(!isCollected);
            co_return;
        }
        if (asset->IsDownloading()) {
            float progress = asset->GetDownloadProgress();
            SetMainFill(progress);
            // The percentage is rounded down: a progress of 0.456 gives a fill of 0.456 and the
            // text 45%.
            SetHint("downloading\n" + std::to_string(static_cast<int>(std::floor(progress * 100))) + "%");
        }
        co_await engine::WaitForSeconds{1};
    }
}

void ItemsCollectionButton::ShowUncollectedItemText() {
    if (engine::Text* hint = text_uncollectedItem.Get()) hint->GetSceneObject()->SetActive(true);
}

void ItemsCollectionButton::HideUncollectedItemText() {
    engine::Text* hint = text_uncollectedItem.Get();
    // At fill 0 the hint stays, because it then tells the state of the download.
    if (hint && MainFill() > 0) hint->GetSceneObject()->SetActive(false);
}

int ItemsCollectionButton::CompareTo(const ItemsCollectionButton& other) const {
    // SortItems puts a button first when this is above 0, so in the strip's list the collected
    // items lead.
    if (isCollected != other.isCollected) return isCollected ? 1 : -1;
    return LegacyTexts::CompareNames(other.itemName, itemName);
}

void ItemsCollectionButton::SetButtonColor(const engine::Color& color) {
    if (engine::Image* background = _imageBackground.Get()) background->SetColor(color);
}

void ItemsCollectionButton::SetMainImageColor(const engine::Color& color) {
    if (engine::Image* main = image_main.Get()) main->SetColor(color);
}

// Gate for the strip's highlight and cycling colours. SetCollected does not pass through it, so
// the default and muted colours apply even when overrides are disabled.
void ItemsCollectionButton::SetButtonColorOverride(const engine::Color& color) {
    if (!disableButtonColorOverride) SetButtonColor(color);
}

void ItemsCollectionButton::SetButtonInteractable(bool state) {
    if (engine::Button* b = button_item.Get()) b->SetInteractable(state);
    if (engine::Button* b = button_itemInfo.Get()) b->SetInteractable(state);
}

void ItemsCollectionButton::StartFlash() {
    engine::Image* background = _imageBackground.Get();
    if (!background) return;
    // Ends an earlier flash first, as its endless tween would otherwise go on beside the new one.
    // The background swings between its present alpha and 0.25, half a second each way.
    StopFlash();
    _flash = engine::UiTweens::Fade(*background, 0.25f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo)->SetUpdate(true);
}

void ItemsCollectionButton::StopFlash() {
    if (_flash) _flash->Kill();
    _flash.reset();
}

void ItemsCollectionButton::ShowUncollectedMessage() {
    if (core::MessageManager* messages = core::MessageManager::Instance())
        messages->Show(core::MessageTypes::CORE_UNCOLLECTED_ITEM, true, 0.25f, false, true, 2, 35);
}

void ItemsCollectionButton::OnItemButtonClicked() {
    ItemsCollectionPanel* strip = _itemsCollectionPanel.Get();
    // In an expanded strip an uncollected item just gives a message. In a collapsed one the tap
    // goes on, since it serves to expand the strip.
    if (!isCollected && strip && !strip->IsCollapsed) {
        ShowUncollectedMessage();
        return;
    }
    StopRoutine(_clickRoutine);
    _clickRoutine = StartRoutine(ClickRoutine());
}

engine::Routine ItemsCollectionButton::ClickRoutine() {
    co_await engine::NextFrame{};
    bool ready = MainFill() == 1;
    // The callback runs for a ready item even when the strip is collapsed and the tap is about to
    // expand it.
    if (ready && OnClickCb) OnClickCb(itemId);
    ItemsCollectionPanel* strip = _itemsCollectionPanel.Get();
    if (strip && strip->IsCollapsed) {
        strip->Expand(false);
    } else if (ready) {
        host::AppData::SetJournalSpawnType(itemName);
        // Set before Collapse, which reads this flag and then leaves out its own time-spent event.
        // Collapse in turn comes before StopTutorial, so that ending the shake puts the root at
        // the collapsed position.
        host::AppData::SetSpawnedFromJournal(true);
        host::AppData::SetJournalSpawnId(itemId);
        if (strip) {
            strip->Collapse(false, true);
            strip->Hide(false);
            strip->StopTutorial();
        }
    }
    SendTappedCollectibleJournalAnalytics();
}

void ItemsCollectionButton::OnItemInfoButtonClicked() {
    ItemsCollectionPanel* strip = _itemsCollectionPanel.Get();
    if (!strip || strip->IsCollapsed) return;
    if (!isCollected) {
        ShowUncollectedMessage();
        return;
    }
    legacymap::ItemInfoPanel* card = strip->ItemInfoPanel.Get();
    if (!card) {
        engine::Debug::LogWarning("ItemsCollectionButton: the strip has no info card; " + itemName + " not shown");
        return;
    }
    // Sent for a card that is not yet open; changing the item of an open card sends no event.
    if (!card->IsActive()) SendTappedInfoCardAnalytics();
    card->Set(itemName, ShortDescription, Description, mainImage, itemType, Token1, Token2, Token3);
    card->Show(true);
}

// Shared by the two tapped events, whose payload types must have the four fields filled in here.
// Without a platform service nothing is sent.
template <class Payload>
void ItemsCollectionButton::SendTapped() const {
    host::IPlatformService* platform = LegacyServices::Platform();
    if (!platform) return;
    Payload event;
    event.gameSessionId = host::AppData::GameSessionId();
    event.gameId = backend::UserData::GameId();
    event.collectibleId = itemId;
    event.isCollected = isCollected;
    platform->SendPayloadAnalytic(event);
}

void ItemsCollectionButton::SendTappedCollectibleJournalAnalytics() { SendTapped<host::TappedCollectibleJournalPayload>(); }

void ItemsCollectionButton::SendTappedInfoCardAnalytics() { SendTapped<host::TappedInfoCardsPayload>(); }

}  // namespace legacymap
