/*
 * Plays the swipe hint as a repeating cycle built from routines. Showing the panel starts one loop
 * routine, which in each cycle starts the hand's routine and then one routine per trail segment,
 * spaced by the interval fields. Those routines advance a progress value from 0 to 1 and read
 * position, scale and opacity from the curves. The loop's handle and the isAnimating flag are the
 * shared state that decides whether a loop may start or go on.
 */
#include "session/states/tutorial/SwipeTossTutorialUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace session {

namespace {

void SetOpacity(engine::Transform* target, float alpha) {
    if (!target) return;
    engine::Graphic* graphic = target->GetComponent<engine::Graphic>();
    if (!graphic) return;
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

// A missing marker counts as height 0, so the swipe can still be computed.
float LocalY(const engine::Ref<engine::Transform>& t) { return t ? t->LocalPosition().y : 0.0f; }

// Unlike SetOpacity this needs a non-null transform; the callers test it first.
void SetLocalY(engine::Transform* t, float y) {
    engine::Vector3 p = t->LocalPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

}  // namespace

SwipeTossTutorialUI::SwipeTossTutorialUI() = default;
SwipeTossTutorialUI::SwipeTossTutorialUI(const SwipeTossTutorialUI& other) = default;

void SwipeTossTutorialUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Text* text = text_MessageBox.Get()) text->SetText(_message);
}

void SwipeTossTutorialUI::Show() {
    core::TweenFadeUI::Show();
    StartAnimation();
}

void SwipeTossTutorialUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    StartAnimation();
}

void SwipeTossTutorialUI::Hide() {
    StopLoop();
    core::TweenFadeUI::Hide();
}

void SwipeTossTutorialUI::StopAnimation() { StopLoop(); }

void SwipeTossTutorialUI::StopLoop() {
    isAnimating = false;
    if (_loopSequenceCR) StopRoutine(_loopSequenceCR);
    // Cleared as well as stopped, because StartAnimation takes a set handle to mean that the loop
    // is running and would not start it again.
    _loopSequenceCR = {};
}

void SwipeTossTutorialUI::StartAnimation() {
    // Both show paths call this, so a second call must leave the running loop alone instead of
    // resetting its pieces halfway through a cycle.
    if (_loopSequenceCR) return;
    const engine::Vector3 collapsed(0.0f, 0.0f, 1.0f);
    if (engine::Transform* hand = _hand.Get()) hand->SetLocalScale(collapsed);
    if (engine::Transform* circle = _circle.Get()) circle->SetLocalScale(collapsed);
    // Only the height is collapsed: the segment animation writes nothing but y, so a width set to
    // 0 here would never come back.
    for (const auto& segment : _segments) {
        if (engine::Transform* s = segment.Get()) {
            engine::Vector3 scale = s->LocalScale();
            scale.y = 0.0f;
            s->SetLocalScale(scale);
        }
    }
    // Must be set before the loop runs, since the loop ends as soon as it finds this false.
    isAnimating = true;
    _loopSequenceCR = StartRoutine(LoopSequenceIE(0.0f));
}

void SwipeTossTutorialUI::SetAnimationOrigin(engine::Transform* origin) {
    engine::Transform* root = _animationRoot.Get();
    if (!root || !origin) return;
    const engine::Vector3 at = origin->Position();
    root->SetPosition(engine::Vector3(at.x, at.y, root->Position().z));
}

// With a Duration of 2 and a frame of 0.5 seconds, t goes 0.25, 0.5, 0.75, 1. A Duration of zero
// or less completes in one step and avoids the division.
float SwipeTossTutorialUI::Advance(float t) const {
    const float step = Duration > 0.0f ? engine::Engine::Current().DeltaTime() / Duration : 1.0f;
    return std::min(1.0f, t + step);
}

// With the default timings and three segments, the hand starts at 0 s, the segments at about 0.2,
// 0.5 and 0.8 s, the last one ends near 1.8 s and the next cycle begins near 1.9 s.
engine::Routine SwipeTossTutorialUI::LoopSequenceIE(float delay) {
    co_await engine::WaitForSeconds{delay};
    while (true) {
        // Checked once per cycle, so clearing the flag alone lets the current cycle finish. The
        // handle is emptied so that a later start is accepted.
        if (!isAnimating) {
            _loopSequenceCR = {};
            co_return;
        }
        StartRoutine(AnimateHandIE());
        co_await engine::WaitForSeconds{HandInterval};
        // A scene without trail pieces still cycles on the hand alone.
        if (!_segments.empty()) {
            for (size_t i = 0; i + 1 < _segments.size(); ++i) {
                StartRoutine(AnimateSegmentIE(_segments[i]));
                co_await engine::WaitForSeconds{SegmentInterval};
            }
            // Only the last segment is awaited; it started last and all share one Duration, so the
            // trail is finished before the cycle repeats.
            engine::RoutineHandle last = StartRoutine(AnimateSegmentIE(_segments.back()));
            co_await last;
        }
        co_await engine::WaitForSeconds{SequenceInterval};
    }
}

engine::Routine SwipeTossTutorialUI::AnimateHandIE() {
    float t = 0.0f;
    while (true) {
        t = Advance(t);
        // Unclamped, so a curve may overshoot the markers: from 0 to 100, a curve value of 1.1
        // puts the hand at 110.
        const float y = engine::Mathf::LerpUnclamped(LocalY(_moveFrom), LocalY(_moveTo), HandPosition.Evaluate(t));
        if (engine::Transform* hand = _hand.Get()) {
            SetLocalY(hand, y);
            SetOpacity(hand, HandAlpha.Evaluate(t));
            const float s = HandScale.Evaluate(t);
            hand->SetLocalScale(engine::Vector3(s, s, 1.0f));
        }
        if (engine::Transform* circle = _circle.Get()) {
            SetOpacity(circle, CircleAlpha.Evaluate(t));
            const float s = CircleScale.Evaluate(t);
            circle->SetLocalScale(engine::Vector3(s, s, 1.0f));
        }
        co_await engine::NextFrame{};
        // Tested after the frame wait, so the pose at t = 1 stays for a frame before the routine
        // ends.
        if (t >= 1.0f) co_return;
    }
}

// The reference is taken by value so that the suspended routine owns its copy and does not depend
// on the vector's element.
engine::Routine SwipeTossTutorialUI::AnimateSegmentIE(engine::Ref<engine::Transform> segment) {
    float t = 0.0f;
    while (true) {
        t = Advance(t);
        if (engine::Transform* s = segment.Get()) {
            SetLocalY(s, engine::Mathf::Lerp(LocalY(_moveFrom), LocalY(_moveTo), SegmentPosition.Evaluate(t)));
            engine::Vector3 scale = s->LocalScale();
            scale.y = SegmentYScale.Evaluate(t);
            s->SetLocalScale(scale);
            SetOpacity(s, SegmentAlpha.Evaluate(t));
        }
        co_await engine::NextFrame{};
        if (t >= 1.0f) co_return;
    }
}

}  // namespace session
