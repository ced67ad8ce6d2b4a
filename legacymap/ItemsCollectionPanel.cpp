/*
 * Runs the strip of collectible buttons: adding, sorting and counting items, sliding between a
 * collapsed and an expanded position, scrolling, and the tutorial that shakes it. _items holds
 * pairs of id and button in the reverse of their sibling order, which the scroll code has to
 * respect. Collapse and Expand set IsCollapsed before they start the slide, and
 * OnFinishedAnimating then settles scales, highlight, scrolling and title. StartRoutine_ measures
 * both positions one frame after the start, so toggling depends on it having run. While
 * isTutorialActive is set, the usual highlight colours are suspended.
 */
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/ComicPanel.h"

#include <algorithm>
#include <cmath>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/legacy/UserData.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/platform/IPlatformService.h"
#include "legacymap/ItemsCollectionButton.h"
#include "legacymap/LegacyScreenLayout.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/MapTutorialPanels.h"

namespace legacymap {

namespace {
// The strip's two events live in the current engine's registry, so strips of the same engine share
// them and another engine has its own.
struct ItemsCollectionStatics {
    engine::Delegate<void()> onTutorialFinished;
    engine::Delegate<void()> onPanelCollapsed;
};

ItemsCollectionStatics& StripStatics() { return engine::Engine::Current().GetRegistry().Get<ItemsCollectionStatics>(); }

void RaiseStripEvent(engine::Delegate<void()>& event) {
    if (event) event();
}

// Changes the alpha alone and accepts null, so callers may pass a background that is not assigned.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void SetTitleActive(const engine::Ref<engine::Text>& label, bool active) {
    if (engine::Text* t = label.Get()) t->GetSceneObject()->SetActive(active);
}
}  // namespace

engine::Delegate<void()>& ItemsCollectionPanel::OnTutorialFinished() { return StripStatics().onTutorialFinished; }
engine::Delegate<void()>& ItemsCollectionPanel::OnPanelCollapsed() { return StripStatics().onPanelCollapsed; }

ItemsCollectionPanel::ItemsCollectionPanel(const ItemsCollectionPanel& other) = default;
ItemsCollectionPanel::~ItemsCollectionPanel() = default;

// Reads viewPortParent and rtContent, so these must be assigned before the object is activated;
// Create therefore activates it last. A missing part leaves its reference null, and the code that
// needs it tests for that.
void ItemsCollectionPanel::WhenCreated() {
    _fader = GetComponent<core::CanvasFader>();
    _audio = GetComponent<engine::AudioSource>();
    if (engine::SceneObject* view = viewPortParent.Get()) {
        _scroll = view->GetComponent<engine::ScrollRect>();
        rtPanel = view->GetComponent<engine::RectTransform>();
    }
    if (engine::RectTransform* content = rtContent.Get())
        _layout = content->GetSceneObject()->GetComponent<engine::HorizontalLayoutGroup>();
    // A strip starts without items, even if the copy constructor brought some over.
    _items.clear();
}

void ItemsCollectionPanel::WhenStarted() { StartRoutine(StartRoutine_()); }

float ItemsCollectionPanel::PanelWidth() const {
    engine::RectTransform* panel = rtPanel.Get();
    return panel ? panel->Rect().width : 0.f;
}

engine::Routine ItemsCollectionPanel::StartRoutine_() {
    Hide(true);
    SetTitleActive(text_title, false);
    SetTitleActive(text_tutorialTitle, false);
    co_await engine::NextFrame{};
    paddingExpanded = 358;
    // Half a button's width: with the 220 wide template, a button counts as central when it is
    // less than 110 units from the centre.
    if (engine::SceneObject* tmpl = itemsCollectionButtonTemplate.Get())
        if (auto* rect = tmpl->GetComponent<engine::RectTransform>()) snapThresholdX = rect->SizeDelta().x / 2;
    // The position the root has at the start is the expanded one; the collapsed one differs from
    // it in x alone.
    if (engine::RectTransform* root = rtRoot.Get()) expandedPos = collapsedPos = root->AnchoredPosition();
    // Moves left by the share that is to be hidden: at 100 percent visible the offset is 0, at 0
    // percent it is the whole panel width, which is -750 for the viewport that Create builds.
    collapsedPosX = -PanelWidth() * (1 - collapsedVisiblePercentage / 100);
    collapsedPos.x = collapsedPosX;
    if (startCollapsed) Collapse(true, true);
    if (core::CanvasFader* fader = _fader.Get()) fader->SetAlpha(startHidden ? 0.f : 1.f);
}

void ItemsCollectionPanel::WhenEnabled() {
    // WhenDisabled removes the same binding, so a disabled strip does not start the tutorial and
    // enabling it again does not bind it twice.
    MapTutorialPanels::OnStartJournalTutorial() += engine::Bind(this, &ItemsCollectionPanel::OnStartJournalTutorial);
}

void ItemsCollectionPanel::WhenDisabled() {
    MapTutorialPanels::OnStartJournalTutorial() -= engine::Bind(this, &ItemsCollectionPanel::OnStartJournalTutorial);
}

void ItemsCollectionPanel::OnStartJournalTutorial() { StartTutorial(); }

// Gives null for an unknown id and also for a pair whose button no longer exists, so callers need
// one test for both. The search is linear.
ItemsCollectionButton* ItemsCollectionPanel::FindItem(const std::string& id) const {
    for (auto& [key, ref] : _items)
        if (key == id) return ref.Get();
    return nullptr;
}

// The front of _items is the last sibling. It is the button highlighted while the strip is
// collapsed and the one that the tutorial scales.
ItemsCollectionButton* ItemsCollectionPanel::FirstButton() const {
    return _items.empty() ? nullptr : _items.front().second.Get();
}

void ItemsCollectionPanel::AddToItemsCollectionPanel(ClickCallback cbButtonClick,
                                                     backend::CollectibleDataAsset* collectible, int count,
                                                     const std::string& shortDescription,
                                                     const std::string& description, SpritePtr itemType,
                                                     SpritePtr token1, SpritePtr token2, SpritePtr token3) {
    // Nothing is added without a signed-in user or a collectible, and an id that is already there
    // keeps its button and its data.
    if (!LegacyServices::IsUserAuthenticated() || !collectible) return;
    if (FindItem(collectible->Id)) return;
    engine::SceneObject* tmpl = itemsCollectionButtonTemplate.Get();
    engine::RectTransform* content = rtContent.Get();
    if (!tmpl || !content) {
        engine::Debug::LogError("ItemsCollectionPanel: no button template or content; " + collectible->Name +
                                " not added");
        return;
    }
    engine::SceneObject* made = engine::Instantiate(*tmpl, content);
    // Activation runs the button's WhenCreated, which looks for the strip among its parents, so
    // the copy must already be in the content.
    made->SetActive(true);
    // The newest button goes first among the siblings while its pair goes to the back of _items,
    // which keeps the two orders opposite.
    made->GetTransform()->SetAsFirstSibling();
    made->SetName(collectible->Name);
    auto* button = made->GetComponent<ItemsCollectionButton>();
    if (!button) {
        engine::Debug::LogError("ItemsCollectionPanel: the button template has no ItemsCollectionButton");
        engine::Destroy(made);
        return;
    }
    // Comes before the calls below that set the picture and the collected state, as they read the
    // asset.
    button->set_collectible(collectible);
    button->SetItemName(collectible->Name);
    button->SetItemId(collectible->Id);
    button->ShortDescription = shortDescription;
    button->Description = description;
    button->itemType = std::move(itemType);
    button->Token1 = std::move(token1);
    button->Token2 = std::move(token2);
    button->Token3 = std::move(token3);
    if (collectible->ImageStatus == backend::CollectibleDataAsset::ImageStatusValues::Ready)
        button->SetMainImage(collectible->Image);
    else
        StartRoutine(WaitForImage(button, collectible));
    // The pair has to be listed before SetItemCollected, which finds the button by its id.
    _items.emplace_back(collectible->Id, button);
    SetItemCollected(collectible->Id, count);
    button->SetOnClickCallback(std::move(cbButtonClick));
}

engine::Routine ItemsCollectionPanel::WaitForImage(engine::Ref<ItemsCollectionButton> button,
                                                   engine::Ref<backend::CollectibleDataAsset> collectible) {
    using Status = backend::CollectibleDataAsset::ImageStatusValues;
    if (button) button->SetLoadingMainImage();
    // An error seen on the first pass does not end the wait, but one still there a frame later
    // does. Button and collectible are tested after the frame, since either may be gone by then.
    for (bool first = true;; first = false) {
        co_await engine::NextFrame{};
        if (!button || !collectible) co_return;
        if (collectible->ImageStatus == Status::Ready) {
            button->SetMainImage(collectible->Image);
            co_return;
        }
        // A failed picture keeps the loading look.
        if (!first && collectible->ImageStatus == Status::Error) co_return;
    }
}

void ItemsCollectionPanel::SortItems() {
    std::stable_sort(_items.begin(), _items.end(), [](const auto& a, const auto& b) {
        ItemsCollectionButton* x = a.second.Get();
        ItemsCollectionButton* y = b.second.Get();
        // Pairs without a button go to the back, and two of them count as equal, which keeps the
        // comparison consistent for the sort.
        if (!x || !y) return x && !y;
        // Above 0 means first, which turns the order of CompareTo round: collected buttons lead
        // the list.
        return x->CompareTo(*y) > 0;
    });
    // Colours are dealt afresh from the first one, so the same order of items gives the same
    // colours.
    indexColor = 0;
    for (auto& [id, ref] : _items) {
        ItemsCollectionButton* button = ref.Get();
        if (!button) continue;
        // The button becomes the first sibling and pushes the earlier ones back: the list A, B, C
        // ends as the siblings C, B, A.
        button->GetTransform()->SetAsFirstSibling();
        SetRandomItemColor(button);
    }
}

// Takes the colours in turn, not at random: with the three from Create, the fourth collected
// button gets the first colour again. Uncollected buttons keep their muted colour and use up no
// turn. The range check on indexColor covers a colour list that has become shorter since the last
// call.
void ItemsCollectionPanel::SetRandomItemColor(ItemsCollectionButton* button) {
    if (!button || !button->IsCollected() || ButtonColors.empty()) return;
    if (indexColor >= ButtonColors.size()) indexColor = 0;
    button->SetButtonColorOverride(ButtonColors[indexColor]);
    indexColor = (indexColor + 1) % ButtonColors.size();
}

void ItemsCollectionPanel::SetItemCollected(const std::string& id, int nAmount) {
    if (!LegacyServices::IsUserAuthenticated()) return;
    ItemsCollectionButton* button = FindItem(id);
    if (!button) {
        engine::Debug::LogWarning(id + " not found in ItemsCollectionPanel.");
        return;
    }
    // A count of 0 or less marks the item as uncollected again and clears its label.
    button->SetCollected(nAmount > 0);
    button->SetCollectedAmount(nAmount);
}

void ItemsCollectionPanel::IncrementItemCollected(const std::string& id, int amount) {
    if (!LegacyServices::IsUserAuthenticated()) return;
    ItemsCollectionButton* button = FindItem(id);
    if (!button) {
        engine::Debug::LogWarning(id + " not found in ItemsCollectionPanel.");
        return;
    }
    // The old count comes from the label's text, so a label of 3 and an amount of 2 give 5. The
    // collected state and its colours stay as they are; SetItemCollected changes those.
    button->SetCollectedAmount(button->CollectedAmount() + amount);
}

void ItemsCollectionPanel::InitItemsDownloadProgress(backend::CollectibleDataAsset* collectible) {
    if (!collectible) return;
    if (ItemsCollectionButton* button = FindItem(collectible->Id)) button->InitDownloadState();
}

// An alpha above 0 is enough, so a strip that is still fading in or out counts as active.
bool ItemsCollectionPanel::IsActive() const {
    core::CanvasFader* fader = _fader.Get();
    return fader && fader->Alpha() > 0;
}

void ItemsCollectionPanel::Show(bool setInteractable) {
    core::CanvasFader* fader = _fader.Get();
    // A strip that is still visible, even one that is fading out, is left as it is.
    if (!fader || fader->Alpha() > 0) return;
    // Done instantly and before the fade, so the strip appears in its collapsed place.
    Collapse(true, true);
    fader->FadeIn(fadeTime, 1, setInteractable);
    // EachFrame reads this: a locked strip does not collapse on a tap outside it.
    IsLocked = !setInteractable;
}

void ItemsCollectionPanel::Hide(bool isInstant) {
    core::CanvasFader* fader = _fader.Get();
    if (!fader || fader->Alpha() == 0) return;
    fader->FadeOut(isInstant ? 0.f : fadeTime);
}

void ItemsCollectionPanel::Collapse(bool instant, bool isSendAnalytics) {
    if (IsCollapsed) return;
    // Set before the event and the helpers below, because OnFinishedAnimating and the padding
    // routine choose their target by it.
    IsCollapsed = true;
    RaiseStripEvent(OnPanelCollapsed());
    // Ends the pulse that Expand starts on the front button during the tutorial.
    if (isTutorialActive) {
        firstButton = FirstButton();
        if (ItemsCollectionButton* first = firstButton.Get()) ScaleDown(first->GetTransform());
    }
    engine::RectTransform* root = rtRoot.Get();
    engine::RectTransform* content = rtContent.Get();
    engine::Image* background = image_blackBackground.Get();
    if (instant) {
        if (root) root->SetAnchoredPosition(collapsedPos);
        if (content) content->SetAnchoredPosition({0, content->AnchoredPosition().y});
        // There is no slide to wait for, so the settling step runs directly. The padding still
        // takes a tenth of a second.
        OnFinishedAnimating();
        UpdatePadding(0.1f);
        SetAlpha(background, 0);
    } else {
        // Keeps OnValueChanged from rescaling buttons while the strip moves; OnFinishedAnimating
        // clears it.
        isAnimating = true;
        if (root) {
            engine::TweenShortcuts::LocalMove(*root->GetTransform(), {collapsedPos.x, collapsedPos.y, 0}, TOGGLE_DURATION)
                ->SetUpdate(true)
                ->OnComplete(engine::Bind(this, &ItemsCollectionPanel::OnFinishedAnimating));
        }
        if (content) engine::UiTweens::AnchoredMoveX(*content, 0, 0.25f)->SetUpdate(true);
        UpdatePadding(0.25f);
        if (background) {
            SetAlpha(background, 0.5f);
            engine::UiTweens::Fade(*background, 0, 0.25f)->SetUpdate(true);
        }
        if (engine::AudioSource* audio = _audio.Get()) audio->Play();
    }
    // The minimum time stands for no open period. Expand stores the start, and it is cleared here
    // whether or not the event goes out, so one period is reported at most once.
    if (host::AppData::JournalExpandTime() > engine::compat::DateTime::MinValue()) {
        // A tap on a ready item sets SpawnedFromJournal before it collapses the strip and so
        // leaves this event out, as does a running collection animation.
        if (isSendAnalytics && !host::AppData::SpawnedFromJournal() && !host::AppData::InCollectionAnimation()) {
            if (host::IPlatformService* platform = LegacyServices::Platform()) {
                host::SpentTimeInGamePayload event(host::AppData::JournalExpandTime());
                event.gameSessionId = host::AppData::GameSessionId();
                event.gameId = backend::UserData::GameId();
                event.screen = host::SpentTimeInGamePayload::Values::Screen::Journal;
                event.itemType = host::SpentTimeInGamePayload::Values::ItemType::collectible;
                event.collectibleId = host::AppData::JournalSpawnId();
                event.offline = LegacyServices::IsOfflineMode();
                platform->SendPayloadAnalytic(event);
            }
        }
        host::AppData::SetJournalExpandTime(engine::compat::DateTime::MinValue());
    }
}

void ItemsCollectionPanel::Expand(bool instant) {
    if (!IsCollapsed) return;
    if (isTutorialActive) {
        // Must come while IsCollapsed is still true: StopShake then puts the root at the collapsed
        // position, from which the slide starts.
        StopShake();
        firstButton = FirstButton();
        if (ItemsCollectionButton* first = firstButton.Get()) ScaleUp(first->GetTransform(), true);
    }
    IsCollapsed = false;
    engine::RectTransform* root = rtRoot.Get();
    engine::Image* background = image_blackBackground.Get();
    if (instant) {
        if (root) root->SetAnchoredPosition(expandedPos);
        OnFinishedAnimating();
        UpdatePadding(0.1f);
        SetAlpha(background, 0.5f);
    } else {
        isAnimating = true;
        if (root) {
            engine::TweenShortcuts::LocalMove(*root->GetTransform(), {expandedPos.x, expandedPos.y, 0}, TOGGLE_DURATION)
                ->SetUpdate(true)
                ->OnComplete(engine::Bind(this, &ItemsCollectionPanel::OnFinishedAnimating));
        }
        UpdatePadding(0.25f);
        if (background) {
            SetAlpha(background, 0);
            engine::UiTweens::Fade(*background, 0.5f, 0.25f)->SetUpdate(true);
        }
        if (engine::AudioSource* audio = _audio.Get()) audio->Play();
    }
    // During a collection animation no start time is stored, so that opening is not timed.
    if (!host::AppData::InCollectionAnimation()) {
        host::AppData::SetJournalExpandTime(host::AnalyticsContext::UtcNow());
        host::AppData::SetJournalSpawnType("");
    }
}

void ItemsCollectionPanel::OnTogglePanel(bool instant) {
    if (IsCollapsed)
        Expand(instant);
    else
        Collapse(instant, true);
}

void ItemsCollectionPanel::OnFinishedAnimating() {
    isAnimating = false;
    // In the tutorial the scroll view is left alone here; StopTutorial turns it on again.
    if (!isTutorialActive)
        if (engine::ScrollRect* scroll = _scroll.Get()) scroll->SetEnabled(!IsCollapsed);
    ItemsCollectionButton* first = FirstButton();
    for (auto& [id, ref] : _items) {
        ItemsCollectionButton* button = ref.Get();
        if (!button) continue;
        // RefreshButtonScales takes a scale of exactly 1 as not highlighted, so this resets that
        // mark along with the size.
        button->GetTransform()->SetLocalScale({1, 1, 1});
        // In a collapsed strip the front button is the highlighted one. In an expanded strip none
        // is, until RefreshButtonScales finds a central one.
        SetButtonHighlight(button, IsCollapsed && button == first);
    }
    if (IsCollapsed)
        HideTitle();
    else
        ShowTitle();
}

void ItemsCollectionPanel::SetTitleCountText(const std::string& text) {
    if (engine::Text* t = text_title.Get()) t->SetText(text + " " + titleText);
}

void ItemsCollectionPanel::SetTutorialTitleText(const std::string& text) {
    if (engine::Text* t = text_tutorialTitle.Get()) t->SetText(text);
}

void ItemsCollectionPanel::ShowTitle() { SetTitleActive(text_title, true); }
void ItemsCollectionPanel::HideTitle() { SetTitleActive(text_title, false); }

void ItemsCollectionPanel::SetButtonHighlight(ItemsCollectionButton* button, bool highlight) {
    if (!button) return;
    engine::Image* image = button->image_background();
    engine::Color color = image ? image->GetColor() : engine::Color::White();
    // The alpha alone changes, so a colour dealt by SetRandomItemColor survives being highlighted
    // and dimmed.
    color.a = highlight ? 1.f : nonHighlightedButtonAlpha;
    // The hint follows the highlight, except that HideUncollectedItemText keeps it while the
    // picture is at fill 0.
    if (!button->IsCollected()) {
        if (highlight)
            button->ShowUncollectedItemText();
        else
            button->HideUncollectedItemText();
    }
    if (!isTutorialActive) button->SetButtonColorOverride(color);
}

// A button is central when its x is less than snapThresholdX from half the panel width. With 375
// and 110, a button at 300 is 75 away and is scaled up, while one at 500 is 125 away and goes back
// to 1. The scale itself tells which buttons are marked, so those already in the right state are
// left alone.
void ItemsCollectionPanel::RefreshButtonScales() {
    engine::RectTransform* panel = rtPanel.Get();
    float centre = panel ? panel->SizeDelta().x / 2 : 0.f;
    ItemsCollectionButton* first = FirstButton();
    for (auto& [id, ref] : _items) {
        ItemsCollectionButton* button = ref.Get();
        if (!button) continue;
        engine::Transform* t = button->GetTransform();
        float d = std::fabs(centre - t->Position().x);
        bool tutorialFirst = isTutorialActive && button == first;
        if (d < snapThresholdX) {
            if (t->LocalScale().x == 1) {
                if (!tutorialFirst) ScaleUp(t, false);
                SetButtonHighlight(button, true);
                // Ends the pass once a button has become central; the pairs after it are looked at
                // in the next call.
                return;
            }
        } else if (t->LocalScale().x != 1) {
            if (!tutorialFirst) ScaleDown(t);
            SetButtonHighlight(button, false);
        }
    }
}

void ItemsCollectionPanel::OnValueChanged() {
    if (!isAnimating) RefreshButtonScales();
}

void ItemsCollectionPanel::UpdatePadding(float duration) {
    // A new change replaces the running one, so two routines do not write the padding in turn.
    StopRoutine(_paddingRoutine);
    _paddingRoutine = StartRoutine(PaddingRoutine(duration));
}

// Starts from the padding of the moment, so turning back midway goes on from there without a jump.
// Expanding from 0 to 358 in 0.25 seconds gives 179 at half time. The layout is fetched again
// after the frame, since it may be gone.
engine::Routine ItemsCollectionPanel::PaddingRoutine(float duration) {
    engine::HorizontalLayoutGroup* layout = _layout.Get();
    if (!layout) co_return;
    float from = static_cast<float>(layout->Padding().left);
    float to = IsCollapsed ? 0.f : std::floor(paddingExpanded);
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame{};
        layout = _layout.Get();
        if (!layout) co_return;
        elapsed += engine::Engine::Current().DeltaTime();
        // A duration of 0 gives 1 at once, which avoids a division by zero and finishes after one
        // frame.
        float t = duration > 0 ? std::min(elapsed / duration, 1.f) : 1.f;
        int value = static_cast<int>(engine::Mathf::Lerp(from, to, t));
        engine::RectOffset padding = layout->Padding();
        padding.left = padding.right = value;
        layout->SetPadding(padding);
        // The buttons move with the padding; rebuilding now gives RefreshButtonScales their
        // present positions.
        if (engine::RectTransform* content = rtContent.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        if (elapsed >= duration) {
            RefreshButtonScales();
            co_return;
        }
    }
}

void ItemsCollectionPanel::StartTutorial() {
    isTutorialActive = true;
    if (engine::ScrollRect* scroll = _scroll.Get()) scroll->SetEnabled(false);
    StartShake();
}

void ItemsCollectionPanel::StartShake() {
    // Measured again, as the panel width may have changed since the start. The y comes from the
    // expanded position because the strip slides sideways alone.
    collapsedPosX = -PanelWidth() * (1 - collapsedVisiblePercentage / 100);
    collapsedPos = {collapsedPosX, expandedPos.y};
    engine::RectTransform* root = rtRoot.Get();
    if (!root) return;
    // Tweens may be bound to the transform or to the rect transform, so both are cleared before
    // the endless shake starts, 50 units to the left and back.
    engine::TweenManager::Kill(root->GetTransform());
    engine::TweenManager::Kill(root);
    engine::TweenShortcuts::LocalMoveX(*root->GetTransform(), collapsedPos.x - 50, 0.2f)
        ->SetEase(engine::Ease::InQuad)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

void ItemsCollectionPanel::StopShake() {
    engine::RectTransform* root = rtRoot.Get();
    if (!root) return;
    engine::TweenManager::Kill(root->GetTransform());
    engine::TweenManager::Kill(root);
    // Killing the tween leaves the root wherever the swing had brought it, so it is put back in
    // the place that fits IsCollapsed.
    root->SetAnchoredPosition(IsCollapsed ? collapsedPos : expandedPos);
}

void ItemsCollectionPanel::StopTutorial() {
    // A tap on a ready item calls this whether or not a tutorial runs; without the check it would
    // raise OnTutorialFinished each time.
    if (!isTutorialActive) return;
    isTutorialActive = false;
    if (engine::ScrollRect* scroll = _scroll.Get()) scroll->SetEnabled(true);
    StopShake();
    // Collapse and Expand noted this button when they scaled it during the tutorial; its pulse
    // ends here.
    if (ItemsCollectionButton* first = firstButton.Get()) ScaleDown(first->GetTransform());
    RaiseStripEvent(OnTutorialFinished());
}

void ItemsCollectionPanel::ScaleUp(engine::Transform* t, bool loop) {
    if (!t) return;
    // An earlier scale tween would fight with the new one over the same value. A looped one swings
    // between the present scale and 1.25 until another call kills it.
    engine::TweenManager::Kill(t);
    auto tween = engine::TweenShortcuts::Scale(*t, 1.25f, isTutorialActive ? 0.25f : 0.1f)
                     ->SetEase(engine::Ease::OutQuad)
                     ->SetUpdate(true);
    if (loop) tween->SetLoops(-1, engine::LoopType::Yoyo);
}

void ItemsCollectionPanel::ScaleDown(engine::Transform* t) {
    if (!t) return;
    engine::TweenManager::Kill(t);
    engine::TweenShortcuts::Scale(*t, 1.f, 0.1f)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
}

void ItemsCollectionPanel::EachFrame() {
    if (!IsActive() || IsLocked || isTutorialActive || IsCollapsed) return;
    if (engine::Input::TouchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    // Reacts to the first finger at the moment it lands, and not when it is over an interface
    // object. Without an event system the tap counts as outside.
    if (touch.phase != engine::TouchPhase::Began) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events && events->IsPointerOverGameObject(touch.fingerId)) return;
    Collapse(false, true);
}

void ItemsCollectionPanel::CenterButton(ItemsCollectionButton* button, float duration) {
    if (!button) return;
    // The routine works from the button's place in _items, so a button that is not listed is
    // refused here.
    auto it = std::find_if(_items.begin(), _items.end(), [button](const auto& e) { return e.second.Get() == button; });
    if (it == _items.end()) {
        engine::Debug::LogWarning("*** Can't find ItemsCollectionButton: " + button->ItemName());
        return;
    }
    StopRoutine(_centerRoutine);
    _centerRoutine = StartRoutine(CenterRoutine(button, duration));
}

engine::Routine ItemsCollectionPanel::CenterRoutine(engine::Ref<ItemsCollectionButton> button, float duration) {
    engine::RectTransform* content = rtContent.Get();
    if (!content || !button) co_return;
    auto* rect = button->GetSceneObject()->GetComponent<engine::RectTransform>();
    float spacing = _layout ? _layout->Spacing() : 0.f;
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& e) { return e.second.Get() == button.Get(); });
    float position = static_cast<float>(it - _items.begin());
    float from = content->AnchoredPosition().x;
    // The distance is counted in the order of _items, not of the siblings: with buttons 220 wide
    // and a spacing of 20, the one at place 3 moves the content to 720.
    float to = ((rect ? rect->SizeDelta().x : 0.f) + spacing) * position;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        content = rtContent.Get();
        if (!content) co_return;
        elapsed += engine::Engine::Current().DeltaTime();
        float x = engine::Mathf::Lerp(from, to, duration > 0 ? elapsed / duration : 1.f);
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    }
    // With a duration of 0 or less the loop is skipped and the content goes straight to its
    // target.
    if (content && duration <= 0) content->SetAnchoredPosition({to, content->AnchoredPosition().y});
    RefreshButtonScales();
}

void ItemsCollectionPanel::ScrollTo(float position) {
    if (engine::ScrollRect* scroll = _scroll.Get())
        engine::UiTweens::HorizontalNormalizedPosition(*scroll, position, 0.25f)->SetUpdate(true);
}

// The index scrolls divide by count - 1: a strip of fewer than two items has no target and stays.
void ItemsCollectionPanel::ScrollToIndex(int index) {
    int count = static_cast<int>(_items.size());
    if (index < 0 || index >= count || count < 2) return;
    // Of five items, index 1 gives 1 / 4 = 0.25 and index 4 gives 1.
    ScrollTo(static_cast<float>(index) / static_cast<float>(count - 1));
}

// Counts from the other end: of five items, index 1 gives 0.75. As _items runs opposite to the
// siblings, this suits a place in _items where ScrollToIndex suits a sibling index.
void ItemsCollectionPanel::ScrollToInverseIndex(int index) {
    int count = static_cast<int>(_items.size());
    if (index < 0 || index >= count || count < 2) return;
    ScrollTo(1 - static_cast<float>(index) / static_cast<float>(count - 1));
}

void ItemsCollectionPanel::ScrollToItemByKey(const std::string& itemId) {
    // The sibling index is passed on, because the place in _items would lead to the opposite end.
    if (ItemsCollectionButton* button = FindItem(itemId)) ScrollToIndex(button->GetTransform()->GetSiblingIndex());
}

void ItemsCollectionPanel::ScrollToLastIndex() {
    // The last pair in _items is the first sibling, so it lies at scroll position 0.
    if (!_items.empty()) ScrollTo(0);
}

// Moves the scroll view's own object back to x 0 and keeps its y and z; the normalized scroll
// position is not written.
void ItemsCollectionPanel::ResetScroll() {
    engine::ScrollRect* scroll = _scroll.Get();
    if (!scroll) return;
    engine::Transform* t = scroll->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({0, p.y, p.z});
}

// The index is a place in _items, not a sibling index. The pair is removed even if its button is
// already gone.
void ItemsCollectionPanel::DestroyButton(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    auto it = _items.begin() + index;
    if (ItemsCollectionButton* button = it->second.Get()) engine::Destroy(button->GetSceneObject());
    _items.erase(it);
}

void ItemsCollectionPanel::DestroyAllButtons() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (ItemsCollectionButton* button = it->second.Get()) engine::Destroy(button->GetSceneObject());
    // Dropping the pairs as well lets the same ids be added again.
    _items.clear();
}

}  // namespace legacymap

namespace legacymap {

ItemsCollectionPanel* ItemsCollectionPanel::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* object = InactiveFadedScreen(parent, "ItemsCollectionPanel");
    engine::Transform* t = object->GetTransform();
    engine::SceneObject* background = PanelLayout::FullScreen(t, "BlackBackground");
    // Starts fully transparent; Expand brings it to half and Collapse back to 0.
    engine::Image* dim = PanelLayout::AddImage(background, {0, 0, 0, 0}, false);
    engine::SceneObject* rootObject = PanelLayout::Box(t, "Root", {0, -490}, {750, 260});
    engine::Transform* r = rootObject->GetTransform();
    engine::Text* title = PanelLayout::Label(r, "Title", "", "", 34, {0, 170}, {700, 60});
    engine::Text* tutorialTitle = PanelLayout::Label(r, "TutorialTitle", "", "", 34, {0, 170}, {700, 60});
    engine::SceneObject* viewport = PanelLayout::Box(r, "Viewport", {0, 0}, {750, 240});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::SceneObject* contentObject = PanelLayout::Box(viewport->GetTransform(), "Content", {0, 0}, {750, 240});
    auto* layout = contentObject->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    engine::RectTransform* content = PanelLayout::RectOf(contentObject);
    scroll->SetContent(content);
    scroll->SetViewport(PanelLayout::RectOf(viewport));
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Sits beside the root and not in the content, so the layout and the sibling indices count the
    // real items alone.
    ItemsCollectionButton* tmpl = ItemsCollectionButton::Create(t);

    auto* strip = object->AddComponent<ItemsCollectionPanel>();
    strip->itemsCollectionButtonTemplate = tmpl->GetSceneObject();
    strip->rtRoot = PanelLayout::RectOf(rootObject);
    strip->rtContent = content;
    strip->image_blackBackground = dim;
    strip->text_title = title;
    strip->text_tutorialTitle = tutorialTitle;
    strip->viewPortParent = viewport;
    strip->ButtonColors = {{0.95f, 0.55f, 0.3f, 1}, {0.35f, 0.7f, 0.95f, 1}, {0.55f, 0.85f, 0.4f, 1}};
    object->SetActive(true);
    return strip;
}

}  // namespace legacymap
