/*
 * Builds and drives a challenge card whose two looks lie on top of each other and are blended by
 * one number, `_expansionPhase`, from 0 (collapsed) to 1 (expanded). Expand and Collapse both go
 * through Move, which either sets the phase at once or starts a routine that changes it frame by
 * frame; ApplyPhase then turns it into opacity and height. SetChallenge fills both looks and arms
 * the countdown, whose updates return through DoTimerUpdate. A tap only notifies listeners and
 * does not move the card itself.
 */
#include "meta/ui/ChallengesTabSubpanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/CountdownTimerUI.h"

namespace meta {

namespace {

// One look of the card: a canvas group of its own with the texts every look repeats.
engine::SceneObject* BuildLook(ChallengesTabSubpanelUI* card, const char* name, float height) {
    using core::PanelLayout;
    engine::SceneObject* look = PanelLayout::Box(card->GetTransform(), name, {0, 0}, {680, height});
    look->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = look->GetTransform();
    // Positions are measured from the top edge, so both looks keep the same header: the badge
    // centre is at 90 - 70 = 20 in the small look and 260 - 70 = 190 in the tall one, 70 below the
    // top in each.
    const float top = height / 2;
    card->_rawImageBadgeEdge.emplace_back(
        PanelLayout::Box(t, "BadgeEdge", {-270, top - 70}, {110, 110})->AddComponent<engine::RawImage>());
    card->_rawImageBadge.emplace_back(
        PanelLayout::Box(t, "Badge", {-270, top - 70}, {96, 96})->AddComponent<engine::RawImage>());
    card->_textName.emplace_back(PanelLayout::Label(t, "Name", "", "", 36, {40, top - 40}, {520, 50}));
    card->_textRank.emplace_back(PanelLayout::Label(t, "Rank", "", "", 30, {40, top - 90}, {520, 40}));
    card->_textCountdown.emplace_back(PanelLayout::Label(t, "Countdown", "", "", 28, {40, top - 130}, {520, 40}));
    return look;
}

}  // namespace

ChallengesTabSubpanelUI* ChallengesTabSubpanelUI::Create(engine::Transform* parent, const std::string& name) {
    using core::PanelLayout;
    engine::SceneObject* object = PanelLayout::Box(parent, name, {0, 0}, {680, 180});
    object->AddComponent<engine::CanvasGroup>();
    auto* card = object->AddComponent<ChallengesTabSubpanelUI>();
    // The small look is built first, so index 0 of each shared text and badge vector belongs to it
    // and index 1 to the expanded look.
    engine::SceneObject* minimized = BuildLook(card, "Minimized", 180);
    engine::SceneObject* expanded = BuildLook(card, "Expanded", 520);
    card->_minimizedGroup = minimized->GetComponent<engine::CanvasGroup>();
    card->_expandedGroup = expanded->GetComponent<engine::CanvasGroup>();
    engine::Transform* e = expanded->GetTransform();
    card->_textDescription = PanelLayout::Label(e, "Description", "", "", 28, {0, 20}, {620, 160});
    for (int i = 0; i < 3; ++i)
        card->_imageRewardTokens.emplace_back(PanelLayout::AddImage(
            PanelLayout::Box(e, "Reward" + std::to_string(i), {-120 + 120.0f * static_cast<float>(i), -180}, {96, 96}),
            engine::Color::White(), false));
    // Last, so it takes the card's taps over both looks.
    engine::Button* toggle = PanelLayout::AddButton(object->GetTransform(), "ButtonToggle", "", "", {0, 0}, {680, 180});
    // Made transparent because the button lies over both looks and would otherwise cover them.
    if (auto* image = toggle->GetComponent<engine::Image>()) image->SetColor(engine::Color::Clear());
    card->_toggleSubpanelExpandButton = toggle;
    auto* timer = object->AddComponent<CountdownTimerUI>();
    timer->TimerType = CountdownTimerUI::Type::PastToFuture;
    card->_timer = timer;
    return card;
}

void ChallengesTabSubpanelUI::Setup() {
    core::BaseUI::Setup();
    // The cast yields null for a transform that is not a RectTransform; ApplyPhase then leaves the
    // height alone.
    _rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (engine::CanvasGroup* g = _minimizedGroup.Get())
        _minimizedRect = dynamic_cast<engine::RectTransform*>(g->GetTransform());
    if (engine::CanvasGroup* g = _expandedGroup.Get())
        _expandedRect = dynamic_cast<engine::RectTransform*>(g->GetTransform());
    if (engine::Button* b = _toggleSubpanelExpandButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &ChallengesTabSubpanelUI::DoToggleClicked));
    _expansionVelocity = 0;
    // The phase is taken from the flag here, while ApplyPhase derives the flag from the phase, so
    // the two agree after Setup.
    _expansionPhase = _isExpanded ? 1.0f : 0.0f;
    ApplyPhase();
}

void ChallengesTabSubpanelUI::Cleanup() {
    core::BaseUI::Cleanup();
    // Removes every click handler on the button, not just this card's, so taps do nothing until
    // Setup runs again.
    if (engine::Button* b = _toggleSubpanelExpandButton.Get()) b->onClick.Clear();
}

void ChallengesTabSubpanelUI::Show() {
    core::BaseUI::Show();
    // Shows one look fully, without a blend. If a move is still running, its next ApplyPhase
    // overwrites these values.
    if (engine::CanvasGroup* g = _expandedGroup.Get()) g->SetAlpha(_isExpanded ? 1.0f : 0.0f);
    if (engine::CanvasGroup* g = _minimizedGroup.Get()) g->SetAlpha(_isExpanded ? 0.0f : 1.0f);
    if (CountdownTimerUI* timer = _timer.Get()) timer->StartTimer();
}

void ChallengesTabSubpanelUI::Hide() {
    core::BaseUI::Hide();
    if (CountdownTimerUI* timer = _timer.Get()) timer->Clear();
}

void ChallengesTabSubpanelUI::DoToggleClicked() {
    if (OnToggleSubpanelExpand) OnToggleSubpanelExpand(this);
}

void ChallengesTabSubpanelUI::SetChallenge(const ChallengeParameters& parameters) {
    // Lets ApplyPhase make the looks visible, but nothing is redrawn here: the opacity changes at
    // the next Show or ApplyPhase.
    _isValid = true;
    _currentParameters = parameters;
    for (auto& t : _textName)
        if (engine::Text* text = t.Get()) text->SetText(parameters.DisplayName);
    if (engine::Text* text = _textDescription.Get()) text->SetText(parameters.DisplayDescription);
    // Ranks count from 0, so 0 is shown as "1" and -1 as "-".
    const std::string rank = parameters.Rank < 0 ? std::string("-") : std::to_string(parameters.Rank + 1);
    for (auto& t : _textRank)
        if (engine::Text* text = t.Get()) text->SetText(engine::compat::Format(format_Rank, rank));
    for (auto& edge : _rawImageBadgeEdge)
        if (engine::RawImage* image = edge.Get()) image->SetColor(parameters.BadgeEdgeColor);
    // With no badge given, the textures already on the card stay.
    if (parameters.ChallengeBadge)
        for (auto& badge : _rawImageBadge)
            if (engine::RawImage* image = badge.Get()) image->SetTexture(parameters.ChallengeBadge);

    auto show = [this](size_t index, const std::shared_ptr<engine::Sprite>& icon) {
        engine::Image* image = index < _imageRewardTokens.size() ? _imageRewardTokens[index].Get() : nullptr;
        if (!image) return;
        image->SetSprite(icon);
        image->GetSceneObject()->SetActive(true);
    };
    auto hide = [this](size_t index) {
        if (engine::Image* image = index < _imageRewardTokens.size() ? _imageRewardTokens[index].Get() : nullptr)
            image->GetSceneObject()->SetActive(false);
    };
    const auto& rewards = parameters.Spendables;
    if (rewards.empty()) {
        hide(1);
        hide(2);
    } else if (rewards.size() == 1) {
        show(1, rewards[0].second);
        // A single reward with a count of exactly 2 shows its icon twice; any other count shows it
        // once.
        if (rewards[0].first == 2)
            show(2, rewards[0].second);
        else
            hide(2);
    } else {
        for (size_t k = 0; k < rewards.size(); ++k) {
            // Reward k goes on image k + 1. With three images, rewards 0 and 1 fit and a list of
            // four stops at k = 2, warning about 2. Adding to k, rather than subtracting from the
            // size, also keeps an empty image list from wrapping around.
            if (k + 1 >= _imageRewardTokens.size()) {
                engine::Debug::LogWarning("ChallengesTabSubpanelUI: " + std::to_string(rewards.size() - k) +
                                          " reward(s) of \"" + parameters.DisplayName +
                                          "\" have no image left to show on; skipped");
                break;
            }
            show(k + 1, rewards[k].second);
        }
    }

    if (CountdownTimerUI* timer = _timer.Get()) {
        CountdownTimerUI::Parameters armed;
        armed.StartTime = parameters.StartsAt;
        armed.EndTime = parameters.EndsAt;
        armed.OnTimerUpdate = engine::Bind(this, &ChallengesTabSubpanelUI::DoTimerUpdate);
        armed.UpdateFrequencySeconds = 1;
        timer->SetTimer(armed);
    }
}

void ChallengesTabSubpanelUI::DoTimerUpdate(engine::compat::TimeSpan timeLeft) {
    // The result is a reference and `_sb` is reused on each update, so the text goes to the labels
    // right away and is not kept.
    const std::string& text = CountdownTimerUI::GetHoursMinutesStringFormat(timeLeft, _sb);
    for (auto& t : _textCountdown)
        if (engine::Text* label = t.Get()) label->SetText(text);
}

void ChallengesTabSubpanelUI::Expand(bool instant) { Move(1, instant, 1); }

void ChallengesTabSubpanelUI::Collapse(bool instant) { Move(-1, instant, 0); }

// The sign of `velocity` is the direction, and `instantPhase` is the end that lies that way.
void ChallengesTabSubpanelUI::Move(float velocity, bool instant, float instantPhase) {
    if (instant) {
        _expansionPhase = instantPhase;
        _expansionVelocity = 0;
        if (_updateExpansionCR) StopRoutine(_updateExpansionCR);
        _updateExpansionCR = {};
        ApplyPhase();
        return;
    }
    // Positive only when a move in the same direction is running. At rest the product is 0 and a
    // move starts; in the opposite direction it is -1 and the card turns round from its current
    // phase.
    if (_expansionVelocity * velocity > 0) return;
    _expansionVelocity = velocity;
    // Two routines at once would both add to the phase in each frame, so the old one is stopped
    // first.
    if (_updateExpansionCR) StopRoutine(_updateExpansionCR);
    _updateExpansionCR = {};
    engine::SceneObject* object = GetSceneObject();
    // A routine cannot run on an inactive object; the card jumps to where it was heading.
    if (!object || !object->ActiveInHierarchy()) {
        // Goes one level deep only: the instant branch returns, and it also resets the velocity
        // set above.
        Move(velocity, true, instantPhase);
        return;
    }
    _updateExpansionCR = StartRoutine(UpdateExpansion());
}

engine::Routine ChallengesTabSubpanelUI::UpdateExpansion() {
    for (int frame = 0;; ++frame) {
        // At 0.05 s a frame, each step is 4 * 0.05 = 0.2. The clamp makes the phase land exactly
        // on 0 or 1.
        _expansionPhase = engine::Mathf::Clamp01(_expansionPhase +
                                                 _expansionVelocity * _expansionSpeed * engine::Time::DeltaTime());
        ApplyPhase();
        // The first pass never ends the loop, because an expansion with a zero frame time would
        // still be at 0 and stop there. It also means the routine waits at least once, so it
        // cannot clear its handle before Move has stored it.
        if (frame > 0 && (_expansionPhase <= 0 || _expansionPhase >= 1)) break;
        co_await engine::NextFrame{};
    }
    _expansionVelocity = 0;
    _updateExpansionCR = {};
}

void ChallengesTabSubpanelUI::ApplyPhase() {
    // Until a challenge is set, both looks stay fully transparent, though the height still follows
    // the phase.
    const float a = _isValid ? 1.0f : 0.0f;
    if (engine::CanvasGroup* g = _minimizedGroup.Get()) g->SetAlpha(a * (1 - _expansionPhase));
    if (engine::CanvasGroup* g = _expandedGroup.Get()) g->SetAlpha(a * _expansionPhase);
    engine::RectTransform* rect = _rect.Get();
    engine::RectTransform* minimized = _minimizedRect.Get();
    engine::RectTransform* expanded = _expandedRect.Get();
    if (rect && minimized && expanded) {
        const float from = minimized->Rect().height;
        const float to = expanded->Rect().height;
        const float u = 2 * _expansionPhase;
        // Eases in and out, slow at both ends. From 180 to 520, a phase of 0.25 gives 180 + 170 *
        // 0.25 = 222.5, 0.5 gives 350, where the two halves meet, and 1 gives 520.
        const float height = u < 1 ? from + (to - from) / 2 * u * u
                                   : from - (to - from) / 2 * ((u - 1) * (u - 3) - 1);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
    // True from the first step of an expansion, but false again only when a collapse has fully
    // finished.
    _isExpanded = _expansionPhase > 0;
}

}  // namespace meta
