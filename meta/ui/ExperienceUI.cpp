/*
 * Builds the experience panel in code and plays an XP gain on it as a routine. For a positive gain
 * ShowXPGained stops a sequence in progress and starts Sequence, which awaits Fill and RingIn in
 * turn, redraws through UpdateDisplay as the stored level and XP change, and calls the caller's
 * delegate last. Without a level-up it ends after the first fill; with one it goes on to the stars
 * and the popup and waits until ClosePopup clears a shared flag. Elements may vanish during a
 * wait, so they are looked up again through their references afterwards.
 */
#include "meta/ui/ExperienceUI.h"

#include <algorithm>
#include <cmath>

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/compat/Rounding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/ScriptLocalization.h"
#include "session/data/DataCollectible.h"

namespace meta {

namespace {

float ExperienceFrameTime() { return engine::Engine::Current().DeltaTime(); }

// The quadratic ease-out of a phase: -t (t - 2).
float ExperienceEaseOut(float t) { return -t * (t - 2); }

core::CanvasFader* AddExperienceFader(engine::SceneObject* o) {
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<core::CanvasFader>();
}

}  // namespace

ExperienceUI* ExperienceUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::FullScreen(parent, "ExperienceUI");
    auto* panel = root->AddComponent<ExperienceUI>();
    panel->fader = AddExperienceFader(root);
    engine::Transform* t = root->GetTransform();

    engine::SceneObject* bar = PanelLayout::Box(t, "XPBar", {0, -300}, {600, 40});
    PanelLayout::AddImage(bar, {0.15f, 0.15f, 0.2f, 1}, false);
    engine::SceneObject* fill = PanelLayout::Box(bar->GetTransform(), "Fill", {0, 0}, {600, 40});
    PanelLayout::AddImage(fill, {0.3f, 0.8f, 0.4f, 1}, false);
    auto* fillRect = PanelLayout::RectOf(fill);
    // The fill grows from the bar's left edge.
    fillRect->SetAnchorMin({0, 0.5f});
    fillRect->SetAnchorMax({0, 0.5f});
    // With both anchors on one point the fill's size does not follow the bar's, and with the pivot
    // on its left edge a new width moves only the right end.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({0, 0});
    panel->rectTrans_XPFill = fillRect;
    panel->text_XP = PanelLayout::Label(t, "XPText", "", "", 30, {0, -250}, {600, 50});
    engine::SceneObject* levelIcon = PanelLayout::Box(t, "LevelIcon", {-340, -300}, {90, 90});
    PanelLayout::AddImage(levelIcon, {0.95f, 0.75f, 0.2f, 1}, false);
    panel->rectTrans_LevelPunch = PanelLayout::RectOf(levelIcon);
    panel->text_Level = PanelLayout::Label(levelIcon->GetTransform(), "Level", "", "1", 40, {0, 0}, {90, 90});

    engine::SceneObject* gain = PanelLayout::Box(t, "PopupXPGain", {0, -200}, {600, 400});
    panel->popupFader_XPGain = AddExperienceFader(gain);

    engine::SceneObject* popup = PanelLayout::Box(t, "PopupLevelUp", {0, 100}, {640, 800});
    PanelLayout::AddImage(popup, {0.08f, 0.08f, 0.12f, 0.95f});
    panel->popupFader_LevelUp = AddExperienceFader(popup);
    engine::Transform* p = popup->GetTransform();
    panel->image_LevelUpChapter =
        PanelLayout::AddImage(PanelLayout::Box(p, "ChapterImage", {0, 200}, {300, 300}), {1, 1, 1, 1}, false);
    panel->text_LevelUpXPGained = PanelLayout::Label(p, "LevelUpText", "", "", 34, {0, -20}, {600, 100});
    engine::SceneObject* stars = PanelLayout::Box(p, "LevelStars", {0, -140}, {560, 70});
    // Seven stars 80 apart, centred on the row: the first sits at x = -240, the last at -240 + 80
    // * 6 = 240.
    for (int i = 0; i < LevelStarCount; ++i) {
        engine::SceneObject* star =
            PanelLayout::Box(stars->GetTransform(), "Star" + std::to_string(i), {-240.0f + 80.0f * i, 0}, {60, 60});
        panel->image_LevelUpStars.emplace_back(PanelLayout::AddImage(star, panel->color_StarUnlit, false));
    }
    engine::Button* dismiss = PanelLayout::AddButton(p, "ButtonDismiss", "", "", {0, -300}, {300, 90});
    panel->text_buttonDismissLevelUp = dismiss->GetComponentInChildren<engine::Text>(true);
    // The click only clears the popup flag; Sequence, waiting on it, does the closing.
    dismiss->onClick += engine::Bind(panel, &ExperienceUI::ClosePopup);

    engine::SceneObject* ring = PanelLayout::Box(t, "LargeStarsRing", {0, 100}, {200, 200});
    ring->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    panel->_transformLargeStarsRing = PanelLayout::RectOf(ring);
    // Two markers without images: RingIn reads their positions and sizes as the start and end of
    // the ring's growth, here from 200 to 600 at the same spot.
    panel->_transformLargeStarsRing0 = PanelLayout::RectOf(PanelLayout::Box(t, "LargeStarsRing0", {0, 100}, {200, 200}));
    panel->_transformLargeStarsRing1 = PanelLayout::RectOf(PanelLayout::Box(t, "LargeStarsRing1", {0, 100}, {600, 600}));
    engine::Image* large = PanelLayout::AddImage(PanelLayout::Box(t, "LargeStar", {0, 100}, {160, 160}), {1, 1, 1, 1}, false);
    large->SetEnabled(false);
    panel->_imageLargeStar = large;
    // Both curves run over the flash phase from 0 to 1. The scale peaks at 1.6 at phase 0.5, the
    // moment Sequence lights the real star beneath the glow.
    panel->_curveStarScale = engine::AnimationCurve({{0, 1}, {0.5f, 1.6f}, {1, 1}});
    panel->_curveStarRotation = engine::AnimationCurve::Linear(0, 0, 1, 180);
    return panel;
}

void ExperienceUI::Setup() {
    core::BaseExperienceUI::Setup();
    // The width that stands for a full bar. UpdateDisplay overwrites the fill's width with a share
    // of it, so it has to be read before the first redraw.
    if (engine::RectTransform* fill = rectTrans_XPFill.Get()) _maxWidth_XPFill = fill->Rect().width;
    if (core::CanvasFader* f = popupFader_XPGain.Get()) f->SetAlpha(0);
    if (core::CanvasFader* f = popupFader_LevelUp.Get()) f->SetAlpha(0);
}

// The routine is stopped before its glow and sprite are released, so no later step runs on them. A
// sequence cut off here does not call its delegate.
void ExperienceUI::Cleanup() {
    if (ExperienceSequenceCR) StopRoutine(ExperienceSequenceCR);
    ExperienceSequenceCR = {};
    ClearSequence();
    _createdSprite.reset();
    core::BaseExperienceUI::Cleanup();
}

void ExperienceUI::Initialize(int level, int curXP, int nextLevelXP) {
    _level = level;
    _curXP = curXP;
    _nextLevelXP = nextLevelXP;
    UpdateDisplay();
}

std::string ExperienceUI::format_text_LevelUpXPGained() const { return host::ScriptLocalization::NIRA_CHAPTER_LEVEL_UP(); }

std::string ExperienceUI::format_text_ButtonDismiss() const { return host::ScriptLocalization::NIRA_POPUP_DISMISS(); }

void ExperienceUI::UpdateDisplay() {
    // Levels are stored from 0 and shown from 1.
    if (engine::Text* t = text_Level.Get()) t->SetText(std::to_string(_level + 1));
    if (engine::Text* t = text_XP.Get()) t->SetText(engine::compat::Format(format_text_XP, _curXP, _nextLevelXP));
    // The width is a plain share of the full bar: 75 of 100 XP on a bar 600 wide gives 450.
    // Nothing is clamped here; Sequence caps its fill targets at the level size instead.
    if (engine::RectTransform* fill = rectTrans_XPFill.Get()) {
        // Without a level size there is no meaningful share: the bar stays empty.
        float width = _nextLevelXP > 0 ? _maxWidth_XPFill * static_cast<float>(_curXP) / static_cast<float>(_nextLevelXP)
                                       : 0.0f;
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

void ExperienceUI::ShowXPGained(const backend::PayloadExperienceInfo& xpGain, engine::Delegate<void()> done) {
    // With nothing gained the caller is answered at once, and a sequence already playing is left
    // alone.
    if (xpGain.gained <= 0) {
        if (done) done();
        return;
    }
    // A new gain replaces the running sequence, whose delegate is then not called. The routine
    // must stop before ClearSequence destroys the glow it may be animating.
    if (ExperienceSequenceCR) StopRoutine(ExperienceSequenceCR);
    ExperienceSequenceCR = {};
    ClearSequence();
    engine::RoutineHandle started = StartRoutine(Sequence(xpGain, std::move(done)));
    // Sequence empties this field itself when it ends, so a handle is stored only while its
    // routine still runs; otherwise a finished one would stay here.
    if (started.IsRunning()) ExperienceSequenceCR = started;
}

// Moves the shown XP from one value to the other with an ease at both ends, redrawing each frame.
// Both values should lie within the current level size, which also sets the pace. Equal values
// still take the shortest duration, as after a gain that exactly completes a level.
engine::Routine ExperienceUI::Fill(int from, int to) {
    // A bar without a level size fills in the shortest time.
    float span = _nextLevelXP > 0 ? static_cast<float>(to - from) / static_cast<float>(_nextLevelXP) / speed_FillMeter
                                  : 0.0f;
    // From 70 to 100 of 100 XP is 0.3 of the bar, which at 0.25 bars per second takes 1.2 s;
    // anything under the minimum duration is stretched to it.
    float speed = 1.0f / std::max(duration_MinFillDuration, span);
    float phase = 0;
    const float change = static_cast<float>(to - from);
    while (phase < 1) {
        co_await engine::NextFrame{};
        phase = std::min(1.0f, phase + ExperienceFrameTime() * speed);
        float u = 2 * phase;
        // Two parabolas that meet halfway. From 70 to 100, phase 0.25 gives u = 0.5 and 70 + 15 *
        // 0.25 = 73.75, shown as 74; phase 0.5 gives 85. As the phase is capped at 1, the last
        // step lands on the target.
        float value = u < 1 ? static_cast<float>(from) + change / 2 * u * u
                            : static_cast<float>(from) - change / 2 * ((u - 1) * (u - 3) - 1);
        _curXP = static_cast<int>(engine::compat::RoundHalfToEven(value));
        UpdateDisplay();
    }
}

// Grows the ring from the first marker to the second in half a second. Opacity rises evenly while
// position and size ease out: at phase 0.5 the ring is half opaque, but the eased share is 0.75,
// so its size is already 200 + 400 * 0.75 = 500.
engine::Routine ExperienceUI::RingIn() {
    engine::RectTransform* ring = _transformLargeStarsRing.Get();
    engine::RectTransform* from = _transformLargeStarsRing0.Get();
    engine::RectTransform* to = _transformLargeStarsRing1.Get();
    if (!ring || !from || !to) co_return;
    // The ring can be destroyed while the routine waits for a frame, so it is resolved again after
    // each one. The markers' values are copied up front and the markers are not needed later.
    engine::Ref<engine::RectTransform> ringRef(ring);
    const engine::Vector2 p0 = from->AnchoredPosition(), p1 = to->AnchoredPosition();
    const engine::Vector2 s0 = from->SizeDelta(), s1 = to->SizeDelta();
    float phase = 0;
    while (phase < 1) {
        co_await engine::NextFrame{};
        engine::RectTransform* r = ringRef.Get();
        if (!r) co_return;
        phase = std::min(1.0f, phase + 2 * ExperienceFrameTime());
        if (auto* group = r->GetSceneObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(phase);
        float q = ExperienceEaseOut(phase);
        r->SetAnchoredPosition(engine::Vector2::LerpUnclamped(p0, p1, q));
        r->SetSizeDelta(engine::Vector2::LerpUnclamped(s0, s1, q));
    }
}

// Fills the popup for the level now stored, so Sequence must store the new level first. Without a
// chapter the name is empty and the picture is cleared.
void ExperienceUI::PreparePopup() {
    const std::shared_ptr<session::DataCollectible>& chapter = Context();
    std::string name;
    _createdSprite.reset();
    if (!chapter) {
        engine::Debug::LogWarning("ExperienceUI: no chapter is set as the context; the popup shows no name or picture");
    } else {
        name = chapter->GetItemDisplayName();
        if (chapter->Texture) {
            auto texture = chapter->Texture;
            // The sprite covers the whole texture with its pivot in the centre. The panel keeps a
            // reference to it until the next popup or Cleanup.
            _createdSprite = engine::Sprite::Create(
                texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f});
        }
    }
    if (engine::Text* t = text_LevelUpXPGained.Get())
        t->SetText(engine::compat::Format(format_text_LevelUpXPGained(), name, _level + 1));
    if (engine::Text* t = text_buttonDismissLevelUp.Get())
        t->SetText(engine::compat::Format(format_text_Dismiss, static_cast<int>(std::floor(duration_PopupCountdown + 0.99f))));
    if (engine::Image* i = image_LevelUpChapter.Get()) i->SetSprite(_createdSprite);
    // The new level's own star stays unlit for the flash: with a stored level of 2, stars 0 and 1
    // are lit and star 2 is the one still to come.
    for (int i = 0; i < static_cast<int>(image_LevelUpStars.size()); ++i)
        if (engine::Image* star = image_LevelUpStars[i].Get()) star->SetColor(i < _level ? color_StarLit : color_StarUnlit);
}

// Drops what a sequence leaves behind, but does not stop the routine; callers from outside it do
// that first. Repeating the call does no harm, as the glow reference is emptied.
void ExperienceUI::ClearSequence() {
    if (engine::Image* glow = _glow.Get()) engine::Destroy(glow->GetSceneObject());
    _glow = nullptr;
    _popupIsOpen = false;
}

// Both arguments are taken by value because the routine outlives the call that starts it and still
// needs them after its waits.
engine::Routine ExperienceUI::Sequence(backend::PayloadExperienceInfo xpGain, engine::Delegate<void()> done) {
    // 1-5: the first fill.
    Initialize(xpGain.level, xpGain.currentXP - xpGain.gained, xpGain.nextLevelXP);
    // With 120 XP after a gain of 50 and a level size of 100, the bar starts at 70, fills to 100,
    // and 20 is left for the second fill. Landing exactly on 100 leaves 0 and still levels up. One
    // sequence raises the level by one at most; the second fill is capped at the new level's size.
    const int overCap = xpGain.currentXP - xpGain.nextLevelXP;
    const bool levelsUp = overCap >= 0;
    Show();
    co_await engine::WaitForSeconds{duration_WaitBeforeFill};
    co_await Fill(_curXP, std::min(_nextLevelXP, _curXP + xpGain.gained));
    co_await engine::WaitForSeconds{duration_DelayAfterFill};
    if (!levelsUp) {
        // Emptied before the call, so a handler that starts another gain does not stop the routine
        // it is called from.
        ExperienceSequenceCR = {};
        if (done) done();
        co_return;
    }

    // 6: the new level.
    Initialize(_level + 1, 0, xpGain.newNextLevelXP);
    PreparePopup();
    UpdateDisplay();
    // Nothing waits for the punch, so the ring starts growing alongside it.
    if (engine::RectTransform* icon = rectTrans_LevelPunch.Get())
        engine::TweenShortcuts::PunchScale(*icon, engine::Vector3(1, 1, 1) * scale_LevelIconPunch,
                                           duration_LevelIconPunch, 10, 1);

    // 7-8: the ring of large stars, then the large star lights up.
    co_await RingIn();
    if (engine::Image* large = _imageLargeStar.Get()) {
        // An earlier flight leaves the large star fully transparent, so its colour is set anew.
        large->SetColor(engine::Color::White());
        large->SetEnabled(true);
    }
    co_await engine::NextFrame{};
    if (engine::RectTransform* ring = _transformLargeStarsRing.Get())
        if (auto* group = ring->GetSceneObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    // A quarter of a second from white to the lit colour. The first step falls in the current
    // frame, and no frame is spent after the last.
    for (float phase = 0; phase < 1;) {
        phase = std::min(1.0f, phase + 4 * ExperienceFrameTime());
        if (engine::Image* large = _imageLargeStar.Get())
            large->SetColor(engine::Color::Lerp(engine::Color::White(), color_StarLit, phase));
        if (phase < 1) co_await engine::NextFrame{};
    }

    // 9-11: the second fill, a hold, the popup.
    co_await Fill(0, std::min(overCap, _nextLevelXP));
    co_await engine::WaitForSeconds{duration_FinalHold};
    if (core::CanvasFader* popup = popupFader_LevelUp.Get()) {
        popup->FadeIn(0.5f, 1, true);
        // The wait ends when the fade is over or the popup is gone. The lambda may refer to this
        // local because the suspended routine keeps it alive.
        engine::Ref<core::CanvasFader> popupRef(popup);
        co_await engine::WaitWhile([&popupRef] { return popupRef && popupRef->IsFading(); });
    }

    // 12-13: the new level star flies in and flashes; there are only seven of them.
    const int starIndex = _level;
    // The stored level is the index of the new star. Index 7, shown as level 8, is past the row
    // and takes the branch without a flight.
    engine::Image* star = starIndex < static_cast<int>(image_LevelUpStars.size()) ? image_LevelUpStars[starIndex].Get()
                                                                                   : nullptr;
    if (!star) {
        engine::Debug::LogWarning("ExperienceUI: level " + std::to_string(_level + 1) +
                                  " has no level star; all stars are lit and none flies in");
        for (auto& ref : image_LevelUpStars)
            if (engine::Image* s = ref.Get()) s->SetColor(color_StarLit);
    } else {
        engine::Ref<engine::Image> starRef(star);
        engine::SceneObject* glowObject = engine::Instantiate(*star->GetSceneObject(), star->GetTransform(), false);
        // The clone brings along the star's offset within the row. As a child of that star it
        // would be shifted by it a second time, so it is moved back to the centre.
        glowObject->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        glowObject->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        _glow = glowObject->GetComponent<engine::Image>();
        engine::Image* large = _imageLargeStar.Get();
        if (large && _glow) {
            engine::Ref<engine::Image> largeRef(large);
            auto* largeRect = static_cast<engine::RectTransform*>(large->GetTransform());
            auto* glowRect = static_cast<engine::RectTransform*>(_glow->GetTransform());
            // The two stars have different parents, so the path is taken in world positions. The
            // unmoved glow marks the destination.
            const engine::Vector3 from = largeRect->Position(), to = glowRect->Position();
            const engine::Vector2 size0 = largeRect->SizeDelta(), size1 = glowRect->SizeDelta();
            const engine::Color transparentWhite(1, 1, 1, 0);
            for (float phase = 0; phase < 1;) {
                co_await engine::NextFrame{};
                engine::Image* l = largeRef.Get();
                if (!l) break;
                phase = std::min(1.0f, phase + 2 * ExperienceFrameTime());
                float q = ExperienceEaseOut(phase);
                auto* rect = static_cast<engine::RectTransform*>(l->GetTransform());
                // Height uses the eased share and x the plain one, which bends the path: at phase
                // 0.5 the star has covered half the way across but three quarters of its height.
                rect->SetPosition({engine::Mathf::LerpUnclamped(from.x, to.x, phase), engine::Mathf::LerpUnclamped(from.y, to.y, q), from.z});
                rect->SetSizeDelta(engine::Vector2::LerpUnclamped(size0, size1, q));
                l->SetColor(engine::Color::Lerp(color_StarLit, transparentWhite, phase));
            }
        }
        if (engine::Image* l = _imageLargeStar.Get()) l->SetEnabled(false);
        const engine::Color transparentWhite(1, 1, 1, 0);
        engine::Color litClear = color_StarLit;
        litClear.a = 0;
        for (float phase = 0; phase < 1;) {
            co_await engine::NextFrame{};
            phase = std::min(1.0f, phase + ExperienceFrameTime() / duration_StarFlash);
            engine::Image* glow = _glow.Get();
            if (!glow) break;
            glow->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, _curveStarRotation.Evaluate(phase)));
            float scale = _curveStarScale.Evaluate(phase);
            glow->GetTransform()->SetLocalScale({scale, scale, scale});
            // The glow fades in to opaque white in the first half and out through the lit colour
            // in the second. The real star changes colour from the halfway point, when the white
            // glow covers it.
            if (phase < 0.5f) {
                glow->SetColor(engine::Color::Lerp(transparentWhite, engine::Color::White(), 2 * phase));
            } else {
                glow->SetColor(engine::Color::Lerp(engine::Color::White(), litClear, 2 * phase - 1));
                if (engine::Image* s = starRef.Get()) s->SetColor(color_StarLit);
            }
        }
        if (engine::Image* glow = _glow.Get()) engine::Destroy(glow->GetSceneObject());
        _glow = nullptr;
    }

    // 14-15: the countdown, then wait for the dismissal.
    _popupIsOpen = true;
    // Summed in double, so whole frames add up to the duration without a stray "0..." frame.
    for (double left = duration_PopupCountdown; left > 0;) {
        double shown = std::min(left, static_cast<double>(duration_PopupCountdown));
        // Rounds up, except for a remainder of less than a hundredth: 2.5 shows 3, while 2.005
        // gives floor(2.995) = 2.
        if (engine::Text* t = text_buttonDismissLevelUp.Get())
            t->SetText(engine::compat::Format(format_text_Dismiss, static_cast<int>(std::floor(shown + 0.99))));
        co_await engine::NextFrame{};
        left -= ExperienceFrameTime();
    }
    if (engine::Text* t = text_buttonDismissLevelUp.Get()) t->SetText(format_text_ButtonDismiss());
    SetInteractable(true);
    co_await engine::WaitWhile([this] { return _popupIsOpen; });

    // 16: close.
    if (core::CanvasFader* popup = popupFader_LevelUp.Get()) popup->FadeOut(0.25f, 0);
    // Nothing waits for the fade-out, so the caller hears back without that delay.
    ClearSequence();
    ExperienceSequenceCR = {};
    if (done) done();
}

}  // namespace meta
