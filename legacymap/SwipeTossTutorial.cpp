/*
 * Plays a looping gesture with routines that run side by side. WhenStarted finds the parts and
 * reads the start and end heights; Show resets the parts and starts LoopSequenceIE, which starts
 * the fade and then, cycle after cycle, a hand pass and staggered segment passes. They share
 * bShow: Show sets it, Hide clears it, the fade takes its direction from it, and the loop ends
 * between cycles once it is clear and the group's alpha is 0. Handles are kept so that a restart
 * or an instant hide can stop what still runs.
 */
#include "legacymap/SwipeTossTutorial.h"

#include <algorithm>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace legacymap {

namespace {

float FrameTime() { return engine::Engine::Current().DeltaTime(); }

void SetAlpha(engine::Transform* t, float alpha) {
    if (!t) return;
    if (auto* image = t->GetSceneObject()->GetComponent<engine::Image>()) {
        engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* tr = t.Get()) tr->GetSceneObject()->SetActive(active);
}

engine::Transform* HintPart(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool picture) {
    engine::SceneObject* part = core::PanelLayout::Box(parent, name, position, size);
    if (picture) core::PanelLayout::AddImage(part, {1, 1, 1, 1}, false);
    return part->GetTransform();
}

}  // namespace

// The part names must match the ones WhenStarted looks up. MoveFrom and MoveTo are empty markers
// whose heights, 0 and 400 here, bound the travel of the hand and the segments.
SwipeTossTutorial* SwipeTossTutorial::Create(engine::Transform* parent) {
    engine::SceneObject* own = core::PanelLayout::Box(parent, "SwipeTossTutorial", {0, 0}, {0, 0});
    engine::Transform* root = HintPart(own->GetTransform(), "AnimRoot", {0, 0}, {200, 600}, false);
    root->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    HintPart(root, "Hand", {0, 0}, {120, 160}, true);
    HintPart(root, "MoveTo", {0, 400}, {0, 0}, false);
    engine::Transform* from = HintPart(root, "MoveFrom", {0, 0}, {0, 0}, false);
    HintPart(from, "Circle", {0, 0}, {100, 100}, true);
    engine::Transform* trail = HintPart(root, "Segments", {0, 0}, {0, 0}, false);
    for (int i = 0; i < 3; ++i) HintPart(trail, "Segment" + std::to_string(i), {0, 0}, {30, 60}, true);
    auto* hint = own->AddComponent<SwipeTossTutorial>();
    // The hand rises and fades out near the top; the circle pops under the finger at the start.
    hint->HandPosition = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hint->HandScale = engine::AnimationCurve({{0, 0.8f}, {0.15f, 1}, {1, 1}});
    // Keys are fractions of one pass: with a Duration of 1 the hand is opaque from 0.15 s to 0.8 s
    // and gone at 1 s.
    hint->HandAlpha = engine::AnimationCurve({{0, 0}, {0.15f, 1}, {0.8f, 1}, {1, 0}});
    hint->CircleScale = engine::AnimationCurve({{0, 0}, {0.3f, 1.2f}, {1, 1.5f}});
    hint->CircleAlpha = engine::AnimationCurve({{0, 0}, {0.2f, 1}, {1, 0}});
    hint->SegmentPosition = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    hint->SegmentYScale = engine::AnimationCurve({{0, 0}, {0.3f, 1}, {1, 0.5f}});
    hint->SegmentAlpha = engine::AnimationCurve({{0, 0}, {0.2f, 1}, {1, 0}});
    return hint;
}

SwipeTossTutorial::SwipeTossTutorial(const SwipeTossTutorial& other)
    : engine::Component(other),
      HandPosition(other.HandPosition),
      HandScale(other.HandScale),
      HandAlpha(other.HandAlpha),
      CircleScale(other.CircleScale),
      CircleAlpha(other.CircleAlpha),
      SegmentPosition(other.SegmentPosition),
      SegmentYScale(other.SegmentYScale),
      SegmentAlpha(other.SegmentAlpha),
      SequenceInterval(other.SequenceInterval),
      HandInterval(other.HandInterval),
      SegmentInterval(other.SegmentInterval),
      Duration(other.Duration) {}

void SwipeTossTutorial::WhenStarted() {
    // Show may have run this already; a second run would clear bShow and deactivate a hint that is
    // on screen.
    if (_started) return;
    _started = true;
    bShow = false;
    engine::Transform* own = GetTransform();
    engine::Transform* root = own ? own->Find("AnimRoot") : nullptr;
    engine::Transform* from = root ? root->Find("MoveFrom") : nullptr;
    engine::Transform* to = root ? root->Find("MoveTo") : nullptr;
    engine::Transform* trail = root ? root->Find("Segments") : nullptr;
    animRoot = root;
    hand = root ? root->Find("Hand") : nullptr;
    circle = from ? from->Find("Circle") : nullptr;
    cg = root ? root->GetSceneObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    segments.clear();
    if (trail)
        for (int i = 0; i < trail->ChildCount(); ++i) segments.emplace_back(trail->GetChild(i));
    if (from) yMoveFrom = from->LocalPosition().y;
    if (to) yMoveTo = to->LocalPosition().y;
    // HasLayout does not cover the two markers, so they are checked here as well. Clearing
    // animRoot makes HasLayout false from then on, which keeps Show from starting without them.
    if (!HasLayout() || !from || !to) {
        engine::Debug::LogError(
            "SwipeTossTutorial: the layout needs AnimRoot with a canvas group, Hand, MoveTo, MoveFrom/Circle and "
            "at least one segment");
        animRoot = nullptr;
        return;
    }
    cg->SetAlpha(0);
    Deactivate();
}

bool SwipeTossTutorial::HasLayout() const {
    return animRoot && hand && circle && cg && !segments.empty();
}

float SwipeTossTutorial::GroupAlpha() const {
    engine::CanvasGroup* group = cg.Get();
    return group ? group->Alpha() : 0;
}

// The segments need no call of their own: they sit under animRoot and vanish with it.
void SwipeTossTutorial::Deactivate() {
    SetActive(hand, false);
    SetActive(circle, false);
    SetActive(animRoot, false);
}

void SwipeTossTutorial::StopPasses() {
    for (const auto& pass : _passes) StopRoutine(pass);
    _passes.clear();
}

void SwipeTossTutorial::Show() {
    // Before its start (the display may show it in its first frame) the layout is read first.
    if (!_started) WhenStarted();
    if (!HasLayout()) return;
    StopRoutine(_loop);
    // The fade and the passes of the cycle cut short would run beside the new ones.
    StopRoutine(_fade);
    StopPasses();
    // Zero scales hide what the last cycle left until each part's own pass starts; a third
    // segment, for one, waits about 0.8 s. Segments keep their x scale, since their pass writes
    // only y.
    for (engine::Transform* t : {hand.Get(), circle.Get()}) t->SetLocalScale({0, 0, 1});
    for (const auto& ref : segments)
        if (engine::Transform* s = ref.Get()) {
            engine::Vector3 scale = s->LocalScale();
            s->SetLocalScale({scale.x, 0, scale.z});
        }
    bShow = true;
    SetActive(hand, true);
    SetActive(circle, true);
    SetActive(animRoot, true);
    cg->SetAlpha(0);
    _loop = StartRoutine(LoopSequenceIE(0));
}

// Without isInstant only the flag changes: FadeGroupIE lowers the alpha, and LoopSequenceIE
// deactivates the parts when its current cycle is over, which can be later than the end of the
// fade.
void SwipeTossTutorial::Hide(bool isInstant) {
    bShow = false;
    if (!isInstant) return;
    StopRoutine(_loop);
    StopRoutine(_fade);
    StopPasses();
    _loop = {};
    Deactivate();
}

void SwipeTossTutorial::SetAnimationOrigin(engine::Transform* origin) { StartRoutine(MoveOriginIE(origin)); }

engine::Routine SwipeTossTutorial::MoveOriginIE(engine::Ref<engine::Transform> origin) {
    co_await engine::NextFrame{};
    engine::Transform* root = animRoot.Get();
    engine::Transform* target = origin.Get();
    if (!root || !target) co_return;
    const engine::Vector3 to = target->Position();
    root->SetPosition({to.x, to.y, root->Position().z});
}

engine::Routine SwipeTossTutorial::LoopSequenceIE(float fDelay) {
    co_await engine::WaitForSeconds{fDelay};
    _fade = StartRoutine(FadeGroupIE());
    // Tested once per cycle. The alpha term keeps the hand and trail moving while the group fades
    // out after bShow is cleared.
    while (bShow || GroupAlpha() > 0) {
        _passes.push_back(StartRoutine(AnimateHandIE()));
        co_await engine::WaitForSeconds{HandInterval};
        // These segments are started without waiting for their end, so they overlap: with the
        // default intervals, three segments start 0.2, 0.5 and 0.8 s into the cycle.
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            _passes.push_back(StartRoutine(AnimateSegmentIE(segments[i])));
            co_await engine::WaitForSeconds{SegmentInterval};
        }
        // Waiting for the last segment stretches the cycle until the trail is done, about 1.8 s
        // with the defaults and three segments. The call to back() relies on the non-empty list
        // that Show checks through HasLayout.
        co_await AnimateSegmentIE(segments.back());
        co_await engine::WaitForSeconds{SequenceInterval};
        // Without this the list would grow by the finished handles of each cycle.
        std::erase_if(_passes, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    }
    _loop = {};
    Deactivate();
}

// Moves the alpha by 3 per second, so a full fade takes a third of a second. It keeps running at
// 1, so clearing bShow is enough to turn it round.
engine::Routine SwipeTossTutorial::FadeGroupIE() {
    for (bool first = true;; first = false) {
        engine::CanvasGroup* group = cg.Get();
        if (!group) co_return;
        const float step = 3 * FrameTime();
        group->SetAlpha(std::clamp(group->Alpha() + (bShow ? step : -step), 0.0f, 1.0f));
        // The clamp makes the end exactly 0. The first step is exempt because the group starts at
        // 0, and a frame time of 0 would end the fade before it began.
        if (!first && group->Alpha() == 0) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine SwipeTossTutorial::AnimateHandIE() {
    float f = 0;
    while (true) {
        // The cap makes the last step land on exactly 1, so the curves' end values are written
        // whatever the frame rate.
        f = std::min(1.0f, f + FrameTime() / Duration);
        engine::Transform* h = hand.Get();
        engine::Transform* c = circle.Get();
        if (!h || !c) co_return;
        const engine::Vector3 p = h->LocalPosition();
        h->SetLocalPosition({p.x, yMoveFrom + (yMoveTo - yMoveFrom) * HandPosition.Evaluate(f), p.z});
        SetAlpha(h, HandAlpha.Evaluate(f));
        SetAlpha(c, CircleAlpha.Evaluate(f));
        const float s = HandScale.Evaluate(f);
        const float cs = CircleScale.Evaluate(f);
        h->SetLocalScale({s, s, 1});
        c->SetLocalScale({cs, cs, 1});
        co_await engine::NextFrame{};
        if (f >= 1) co_return;
    }
}

// Each pass counts its own f, which lets several segments rise at once, offset by their start
// times. The reference is taken by value, so the routine holds its own across the waits.
engine::Routine SwipeTossTutorial::AnimateSegmentIE(engine::Ref<engine::Transform> segment) {
    float f = 0;
    while (true) {
        f = std::min(1.0f, f + FrameTime() / Duration);
        engine::Transform* s = segment.Get();
        if (!s) co_return;
        const engine::Vector3 p = s->LocalPosition();
        s->SetLocalPosition({p.x, engine::Mathf::Lerp(yMoveFrom, yMoveTo, SegmentPosition.Evaluate(f)), p.z});
        const engine::Vector3 scale = s->LocalScale();
        s->SetLocalScale({scale.x, SegmentYScale.Evaluate(f), scale.z});
        SetAlpha(s, SegmentAlpha.Evaluate(f));
        co_await engine::NextFrame{};
        if (f >= 1) co_return;
    }
}

}  // namespace legacymap
