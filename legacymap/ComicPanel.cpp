/*
 * Builds and runs a full-screen comic viewer: page pictures sit side by side on a strip behind a
 * mask, and a horizontal swipe slides the strip by one page. Set stores the comic's pictures,
 * caption keys and id in the fixed slots; Show then fades the panel in at the first page, so Set
 * belongs before Show. While the panel is fully visible, EachFrame turns touches into page turns
 * or a close, and ScrollPanel moves the strip, caption and bullets together and reports the swipe.
 * The fader's alpha is the shared sign of being open, and a scrolling flag holds back input until
 * a slide has ended.
 */
#include "legacymap/ComicPanel.h"

#include <algorithm>
#include <cmath>

#include "backend/legacy/UserData.h"
#include "backend/payloads/ComicPagesCollection.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/SwipedInfoCardPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/LocTranslations.h"
#include "host/platform/IPlatformService.h"
#include "legacymap/LegacyPanelLayout.h"
#include "legacymap/LegacyServices.h"

namespace legacymap {

ComicPanel::ComicPanel() = default;
ComicPanel::ComicPanel(const ComicPanel& other) = default;
ComicPanel::~ComicPanel() = default;

namespace {
// A page on the reference screen, with room below it for the bullets and a four-line caption.
constexpr engine::Vector2 PageSize{690, 950};
}  // namespace

ComicPanel* ComicPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = FadedFullScreenObject(parent, "ComicPanel", true);
    core::PanelLayout::AddImage(root, {0.08f, 0.08f, 0.1f, 0.95f});
    const bool wasActive = root->ActiveSelf();
    // The root stays inactive while the component is added and its lists are filled, and gets its
    // earlier state back at the end, so the panel is not active half built.
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<ComicPanel>();
    engine::SceneObject* window = core::PanelLayout::Box(t, "Pages", {0, 120}, PageSize);
    window->AddComponent<engine::RectMask2D>();
    engine::SceneObject* strip = core::PanelLayout::Box(window->GetTransform(), "Content", {0, 0}, PageSize);
    panel->scrollableContent = core::PanelLayout::RectOf(strip);
    const engine::Color colors[SlotCount] = {{0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.8f, 0.5f, 1}, {0.3f, 0.6f, 0.95f, 1},
                                             {0.85f, 0.4f, 0.8f, 1}};
    for (int i = 0; i < SlotCount; ++i) {
        const std::string n = std::to_string(i);
        // Slots lie one page width apart, at x 0, 690, 1380 and 2070, so moving the strip by -690
        // brings the next one into the window.
        engine::SceneObject* slot =
            core::PanelLayout::Box(strip->GetTransform(), "Page" + n, {PageSize.x * static_cast<float>(i), 0}, PageSize);
        panel->pagePanels.emplace_back(core::PanelLayout::RectOf(slot));
        panel->image_pages.emplace_back(core::PanelLayout::AddImage(slot, engine::Color::White(), false));
        // Bullet centres fall at x -90, -30, 30 and 90, a row centred under the page.
        engine::SceneObject* bullet =
            core::PanelLayout::Box(t, "Bullet" + n, {-90.0f + 60.0f * static_cast<float>(i), -395}, {30, 30});
        core::PanelLayout::AddImage(bullet, panel->idlePageColor, false);
        panel->bulletPages.emplace_back(core::PanelLayout::RectOf(bullet));
        panel->pageColors.push_back(colors[i]);
    }
    panel->text_CurrentText = core::PanelLayout::Label(t, "Caption", "", "", 32, {0, -530}, {690, 190});
    root->SetActive(wasActive);
    return panel;
}

// Without a fader only the error is logged; IsActive then stays false, so Hide and the touch
// handling do nothing.
void ComicPanel::WhenCreated() {
    engine::SceneObject* own = GetSceneObject();
    _fader = own->GetComponent<core::CanvasFader>();
    _audioSource = own->GetComponent<engine::AudioSource>();
    if (core::CanvasFader* fader = _fader.Get())
        fader->SetAlpha(startHidden ? 0.0f : 1.0f);
    else
        engine::Debug::LogError("ComicPanel: no CanvasFader on the panel's object");
}

// The width of a page turn is measured from the first slot; with no slot it is 0.
void ComicPanel::WhenStarted() {
    engine::RectTransform* first = pagePanels.empty() ? nullptr : pagePanels.front().Get();
    _pageWidth = first ? first->Rect().width : 0;
}

// Drops the subscription to the string refresh event, which could otherwise still call a destroyed
// panel.
void ComicPanel::WhenDestroyed() { Listen(false); }

// True only at full alpha. During a fade it is false, so touches and Hide are ignored until the
// panel is fully shown.
bool ComicPanel::IsActive() const {
    core::CanvasFader* fader = _fader.Get();
    return fader && fader->Alpha() == 1;
}

void ComicPanel::PlaySound() {
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
}

// Checks only the list lengths, so single entries may still be empty and callers test each one.
// The error is logged once per panel, however often Set is called.
bool ComicPanel::SlotsComplete() {
    const bool complete = static_cast<int>(pagePanels.size()) >= SlotCount &&
                          static_cast<int>(image_pages.size()) >= SlotCount &&
                          static_cast<int>(bulletPages.size()) >= SlotCount;
    if (!complete && !_reportedSlots) {
        _reportedSlots = true;
        engine::Debug::LogError("ComicPanel: fewer than four page slots, pictures or bullets; the comic is not set");
    }
    return complete;
}

// Fills the slots from the comic and switches off the rest: with two pages, slots 2 and 3 lose
// their pictures and go inactive, which is also how ScrollPanel finds the last page. When the
// slots are incomplete, the previous comic stays. The visible caption is not touched here; it
// follows with the next SetPage.
void ComicPanel::Set(const backend::ComicPagesCollection& comic) {
    if (!SlotsComplete()) return;
    const int pages = std::min(static_cast<int>(comic.Pages.size()), SlotCount);
    if (static_cast<int>(comic.Pages.size()) > SlotCount)
        engine::Debug::LogWarning("ComicPanel: the comic of " + comic.CollectibleId + " has " +
                                  std::to_string(comic.Pages.size()) + " pages; the first four are shown");
    _currentTexts.clear();
    for (int i = 0; i < SlotCount; ++i) {
        const bool used = i < pages;
        if (engine::Image* picture = image_pages[static_cast<size_t>(i)].Get())
            picture->SetSprite(used ? comic.Pages[static_cast<size_t>(i)].Page : nullptr);
        if (used) _currentTexts.push_back(comic.Pages[static_cast<size_t>(i)].TextLocalizationKey);
        if (engine::RectTransform* slot = pagePanels[static_cast<size_t>(i)].Get()) slot->GetSceneObject()->SetActive(used);
        if (engine::RectTransform* bullet = bulletPages[static_cast<size_t>(i)].Get())
            bullet->GetSceneObject()->SetActive(used);
    }
    _collectibleId = comic.CollectibleId;
}

void ComicPanel::Show(bool setInteractable) {
    if (IsActive()) return;
    // Governs only closing by a tap outside; swipes turn pages either way.
    _isInteractable = setInteractable;
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeIn(fadeTime, 1, true);
    PlaySound();
    ResetToFirstPage();
    Listen(true);
}

void ComicPanel::Hide(bool isInstant) {
    if (!IsActive()) return;
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeOut(isInstant ? 0 : fadeTime);
    PlaySound();
    Listen(false);
}

void ComicPanel::CheckIfTappedOutsidePanel() {
    if (_isInteractable && !_isPointerOnPanel) Hide(false);
}

void ComicPanel::OnPointerEnter(engine::PointerEventData&) { _isPointerOnPanel = true; }
void ComicPanel::OnPointerExit(engine::PointerEventData&) { _isPointerOnPanel = false; }

void ComicPanel::Listen(bool on) {
    // Keeps the subscription single: repeated calls with the same state change nothing, so Hide
    // followed by destruction removes it once.
    if (on == isRegisteredToStringsRefreshed) return;
    isRegisteredToStringsRefreshed = on;
    if (on)
        host::LocTranslations::OnStringsRefreshed() += engine::Bind(this, &ComicPanel::OnStringsRefreshed);
    else
        host::LocTranslations::OnStringsRefreshed() -= engine::Bind(this, &ComicPanel::OnStringsRefreshed);
}

// Captions are kept as keys, so the current page can be translated again when the strings change.
void ComicPanel::OnStringsRefreshed(host::LocDictionary*, const std::string&) {
    SetLabel(text_CurrentText, Caption(_curPageIndex));
}

std::string ComicPanel::Caption(int index) const {
    // An index without a key gives an empty caption, as with a comic of no pages or before the
    // first Set.
    if (index < 0 || index >= static_cast<int>(_currentTexts.size())) return {};
    return host::LocTranslations::GetTranslation(_currentTexts[static_cast<size_t>(index)],
                                                 backend::ComicPagesCollection::PageDef::DefaultText);
}

void ComicPanel::ResetToFirstPage() {
    if (engine::RectTransform* strip = scrollableContent.Get()) {
        engine::Vector2 position = strip->AnchoredPosition();
        position.x = 0;
        strip->SetAnchoredPosition(position);
    }
    _isScrolling = false;
    SetPage(0);
    _pageIndex = _lastPageIndex = 0;
}

// Colours the bullets as progress: at index 2, bullets 0 to 2 take their own colours and bullet 3
// the idle one. A bullet without a colour of its own stays idle.
void ComicPanel::SetPage(int index) {
    if (index < 0 || index >= static_cast<int>(bulletPages.size())) return;
    _curPageIndex = index;
    SetLabel(text_CurrentText, Caption(index));
    for (size_t i = 0; i < bulletPages.size(); ++i) {
        engine::RectTransform* bullet = bulletPages[i].Get();
        engine::Image* dot = bullet ? bullet->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
        if (!dot) continue;
        const bool reached = static_cast<int>(i) <= index && i < pageColors.size();
        dot->SetColor(reached ? pageColors[i] : idlePageColor);
    }
}

void ComicPanel::EachFrame() {
    if (!IsActive() || _isScrolling || engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        _dragStartPos = touch.position;
        // A tap outside closes the panel.
        if (_isInteractable && !_isPointerOnPanel) Hide(false);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // Positive when the finger moved left: from x 500 to 300 gives 200, which turns to the
        // next page if it exceeds the threshold. Shorter moves do nothing.
        const float delta = _dragStartPos.x - touch.position.x;
        if (std::fabs(delta) > _dragThreshold) ScrollPanel(delta > 0);
    }
}

void ComicPanel::ScrollPanel(bool toNext) {
    const int slots = static_cast<int>(pagePanels.size());
    if (toNext) {
        if (_pageIndex >= slots - 1) return;
        // An inactive slot marks the end of the comic, so a two-page comic stops at page 1.
        engine::RectTransform* nextSlot = pagePanels[static_cast<size_t>(_pageIndex + 1)].Get();
        if (!nextSlot || !nextSlot->GetSceneObject()->ActiveSelf()) return;
    } else if (_pageIndex == 0) {
        return;
    }
    engine::RectTransform* strip = scrollableContent.Get();
    if (!strip) {
        engine::Debug::LogError("ComicPanel: no scrollable content; the page does not turn");
        return;
    }
    // Set only after the checks above, since a return with the flag set would leave EachFrame
    // ignoring touches.
    _isScrolling = true;
    const int index = toNext ? _pageIndex + 1 : _pageIndex - 1;
    // Counts from the strip's present position, which rests on a page because no swipe is taken
    // during a slide. With a width of 690, page 1 rests at -690; next leads to -1380, back to 0.
    const float target = strip->AnchoredPosition().x + (toNext ? -_pageWidth : _pageWidth);
    _pageIndex = index;
    SetPage(index);
    _lastPageIndex = _pageIndex;
    engine::UiTweens::AnchoredMoveX(*strip, target, _scrollTime, true)
        ->SetUpdate(true)
        ->OnComplete(engine::Bind(this, [this] { _isScrolling = false; }));
    PlaySound();
    host::IPlatformService* platform = LegacyServices::Platform();
    // Without a platform service the page has still turned; only the analytics event is left out.
    if (!platform) return;
    host::SwipedInfoCardPayload event;
    event.gameSessionId = host::AppData::GameSessionId();
    event.gameId = backend::UserData::GameId();
    event.collectibleId = _collectibleId;
    platform->SendPayloadAnalytic(event);
}

}  // namespace legacymap
