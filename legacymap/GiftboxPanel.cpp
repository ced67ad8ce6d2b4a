/*
 * Plays the gift opening as a chain of routines over objects that are built once and then found by
 * name. `Show` resets the look and starts `Sequence`, which waits, lets `Wobble` run until a
 * press, levels the box, and then overlaps the opening with staggered token flights. The steps
 * hand over through `_angle`, while `size_OpenFrom` and `pos_TokenFlyFrom` hold the rest state
 * recorded at start. `WhenStarted` therefore has to run before the first `Show`. Two shared events
 * mark the launch of the last token and the end of the show.
 */
#include "legacymap/GiftboxPanel.h"

#include <algorithm>
#include <cmath>

#include "core/ui/effects/GiftBoxSwing.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace legacymap {

namespace {

// Held in the engine's registry and not in a panel, so a subscriber need not know which gift box
// will play.
struct GiftboxStatics {
    engine::Delegate<void()> onGiftboxAnimationStart;
    engine::Delegate<void()> onGiftboxAnimationDone;
};

GiftboxStatics& GiftStatics() { return engine::Engine::Current().GetRegistry().Get<GiftboxStatics>(); }

float GiftFrameTime() { return engine::Engine::Current().DeltaTime(); }

void Raise(engine::Delegate<void()>& event) {
    if (event) event();
}

}  // namespace

engine::Delegate<void()>& GiftboxPanel::OnGiftboxAnimationStart() { return GiftStatics().onGiftboxAnimationStart; }
engine::Delegate<void()>& GiftboxPanel::OnGiftboxAnimationDone() { return GiftStatics().onGiftboxAnimationDone; }

// The object names are a contract with `AssignLayout`, which looks the parts up by them; three
// tokens give "Token0" to "Token2". Tokens start fully transparent at the centre, on the spot
// where the box sits.
engine::SceneObject* GiftboxPanel::BuildLayout(engine::Transform* parent, int tokens) {
    engine::SceneObject* own = core::PanelLayout::FullScreen(parent, "GiftboxPanel");
    engine::SceneObject* root = core::PanelLayout::FullScreen(own->GetTransform(), "Root");
    core::PanelLayout::AddImage(root, {0, 0, 0, 0.6f});
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* message = core::PanelLayout::Box(t, "MessageBox", {0, 420}, {700, 200});
    core::PanelLayout::Label(message->GetTransform(), "Text", "CORE_GIFTBOX_MESSAGE",
                             "here is a gift to start with! tap to open it", 40, {0, 0}, {700, 200});
    core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Gift", {0, 0}, {360, 360}), {1, 1, 1, 1}, false);
    for (int i = 0; i < tokens; ++i)
        core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Token" + std::to_string(i), {0, 0}, {120, 120}),
                                    {1, 1, 1, 0}, false);
    return own;
}

// Without a "Root" nothing is assigned. Another missing part just leaves its reference empty,
// which the animation steps check for, and a missing token shortens the list.
void GiftboxPanel::AssignLayout(int tokens) {
    engine::Transform* root = GetTransform()->Find("Root");
    if (!root) return;
    Root = root->GetSceneObject();
    if (engine::Transform* message = root->Find("MessageBox")) messageBox = message->GetSceneObject();
    if (engine::Transform* gift = root->Find("Gift")) giftImage = gift->GetSceneObject()->GetComponent<engine::Image>();
    tokensTrans.clear();
    for (int i = 0; i < tokens; ++i)
        if (engine::Transform* token = root->Find("Token" + std::to_string(i)))
            tokensTrans.emplace_back(dynamic_cast<engine::RectTransform*>(token));
    // The box swells a little as it opens and fades; tokens ease out to the button.
    Anim_OpenScale = engine::AnimationCurve({{0, 1}, {0.4f, 1.2f}, {1, 0}});
    Anim_OpenAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0);
    Anim_TokenFlyOutX = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Anim_TokenFlyOutY = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// Records the untouched size of the box and the position of the first token, which serves as the
// starting point for all of them. It ends hidden, so an earlier `Show` would be switched off
// again.
void GiftboxPanel::WhenStarted() {
    engine::Image* gift = giftImage.Get();
    giftTrans = gift ? dynamic_cast<engine::RectTransform*>(gift->GetTransform()) : nullptr;
    if (engine::RectTransform* box = giftTrans.Get()) size_OpenFrom = box->Rect().Size();
    engine::RectTransform* first = tokensTrans.empty() ? nullptr : tokensTrans.front().Get();
    pos_TokenFlyFrom = first ? first->AnchoredPosition() : engine::Vector2{};
    Hide();
}

void GiftboxPanel::Show() {
    // Any value but `None` means a run is under way; `Hide` sets it back and so lets the next
    // `Show` through.
    if (_activeAnim != Animations::None) return;
    _isActive = true;
    if (engine::SceneObject* root = Root.Get()) root->SetActive(true);
    if (engine::SceneObject* message = messageBox.Get()) message->SetActive(true);
    ResetAnimation();
    _activeAnim = Animations::GiftboxIdle;
    StartRoutine(Sequence());
}

void GiftboxPanel::Hide() {
    _isActive = false;
    if (engine::SceneObject* root = Root.Get()) root->SetActive(false);
    if (engine::SceneObject* message = messageBox.Get()) message->SetActive(false);
    _activeAnim = Animations::None;
}

// Undoes what a previous run left behind: the box's size, roll and faded tint, and the tokens' end
// positions. Only the z angle is cleared; x and y keep their values. Token alpha needs no reset,
// because `FlyToken` writes it in its first step, before it yields.
void GiftboxPanel::ResetAnimation() {
    if (engine::RectTransform* box = giftTrans.Get()) {
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size_OpenFrom.x);
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size_OpenFrom.y);
        const engine::Vector3 angles = box->LocalEulerAngles();
        box->SetLocalEulerAngles({angles.x, angles.y, 0});
    }
    _angle = 0;
    if (engine::Image* gift = giftImage.Get()) gift->SetColor({1, 1, 1, 1});
    for (const auto& ref : tokensTrans)
        if (engine::RectTransform* token = ref.Get()) {
            token->SetAnchoredPosition(pos_TokenFlyFrom);
            token->GetSceneObject()->SetActive(false);
        }
}

// With three tokens, the first two start 0 and 0.1 seconds after the opening begins; the third
// starts at 0.2 seconds and lands at about 0.7.
engine::Routine GiftboxPanel::Sequence() {
    co_await engine::WaitForSeconds{0.5f};
    co_await Wobble();
    co_await Level();
    StartRoutine(Open());
    const size_t count = tokensTrans.size();
    // Written as `i + 1 < count` because `count - 1` would wrap around for an empty list.
    for (size_t i = 0; i + 1 < count; ++i) {
        StartRoutine(FlyToken(i));
        co_await engine::WaitForSeconds{Interval_TokenFly};
    }
    Raise(OnGiftboxAnimationStart());
    // The last token is awaited, not merely started, so that the panel stays up until it lands.
    // All flights last equally long, so the earlier ones are done by then. A flight that cannot
    // run returns at once.
    if (count > 0) co_await FlyToken(count - 1);
    Hide();
    // The done event comes two seconds after the panel has gone.
    co_await engine::WaitForSeconds{2};
    Raise(OnGiftboxAnimationDone());
}

// Has no end of its own: it runs until a press or until the box is gone. The press is tested
// before the box moves, so `_angle` still matches the tilt on screen when `Level` takes over.
engine::Routine GiftboxPanel::Wobble() {
    engine::RectTransform* box = giftTrans.Get();
    if (!box) co_return;
    const engine::Vector3 startAngles = box->LocalEulerAngles();
    const engine::Vector3 startPosition = box->LocalPosition();
    core::GiftBoxSwing swing(Duration_Wobble);
    while (true) {
        if (engine::Input::GetMouseButtonDown(0)) co_return;
        // Looked up again after each frame, since the box may be destroyed while the routine is
        // suspended.
        if (!(box = giftTrans.Get())) co_return;
        _angle = swing.Step(GiftFrameTime(), WobbleAngle);
        box->SetLocalEulerAngles({startAngles.x, startAngles.y, _angle});
        // An absolute height: the hop's top at mid-swing, the base at either end.
        box->SetLocalPosition({startPosition.x, swing.Hop() * WobbleUp, startPosition.z});
        co_await engine::NextFrame{};
    }
}

engine::Routine GiftboxPanel::Level() {
    while (true) {
        engine::RectTransform* box = giftTrans.Get();
        if (!box) co_return;
        const engine::Vector3 angles = box->LocalEulerAngles();
        _angle = core::LevelTilt(_angle, GiftFrameTime());
        box->SetLocalEulerAngles({angles.x, angles.y, _angle});
        // Stops on exact zero, so it relies on `LevelTilt` landing on 0 and not merely coming
        // closer to it.
        if (_angle == 0) co_return;
        co_await engine::NextFrame{};
    }
}

// At the default half second the speed is 2, so a frame of 0.1 seconds adds 0.2 to the phase and
// the scale curve peaks after 0.2 seconds. The clamp makes the last step evaluate the curves at
// exactly 1, where both are 0. The duration is a divisor and must be above zero.
engine::Routine GiftboxPanel::Open() {
    float phase = 0;
    const float speed = 1 / Duration_Open;
    while (true) {
        if (phase >= 1) co_return;
        phase = std::min(1.0f, phase + speed * GiftFrameTime());
        core::SetOpeningLook(giftTrans.Get(), giftImage.Get(), size_OpenFrom, Anim_OpenScale.Evaluate(phase),
                             Anim_OpenAlpha.Evaluate(phase));
        co_await engine::NextFrame{};
    }
}

// `index` must be within `tokensTrans`; it is not checked. The target is read once, so the flight
// does not follow a button that moves meanwhile. Without a target the token stays hidden and no
// punch follows.
engine::Routine GiftboxPanel::FlyToken(size_t index) {
    const std::optional<engine::Vector3> button = GetInventoryButtonPosition();
    // A copy of the reference, so the routine does not depend on the list staying unchanged
    // between frames.
    engine::Ref<engine::RectTransform> tokenRef = tokensTrans[index];
    engine::RectTransform* token = tokenRef.Get();
    if (!button || !token) co_return;
    const float speed = 1 / Duration_TokenFly;
    // With 0.1 the factor is 10: alpha is 0.5 at phase 0.05 and full from phase 0.1 on.
    const float fade = 1 / AlphaPoint_TokenFly;
    engine::Vector3 target{button->x, button->y, 0};
    // The button's position is in world space, while the flight writes anchored positions, so it
    // is converted into the space the panel lies in.
    if (engine::Transform* parent = GetTransform()->Parent()) target = parent->InverseTransformPoint(target);
    engine::Ref<engine::Image> image = token->GetSceneObject()->GetComponent<engine::Image>();
    token->GetSceneObject()->SetActive(true);
    float phase = 0;
    while (true) {
        if (phase >= 1) break;
        phase = std::min(1.0f, phase + speed * GiftFrameTime());
        if (engine::Image* i = image.Get()) i->SetColor({1, 1, 1, std::min(1.0f, phase * fade)});
        if (!(token = tokenRef.Get())) co_return;
        // Separate curves for x and y allow a bent path, and the unclamped blend lets a curve that
        // goes above 1 carry the token past its target.
        token->SetAnchoredPosition(
            {engine::Mathf::LerpUnclamped(pos_TokenFlyFrom.x, target.x, Anim_TokenFlyOutX.Evaluate(phase)),
             engine::Mathf::LerpUnclamped(pos_TokenFlyFrom.y, target.y, Anim_TokenFlyOutY.Evaluate(phase))});
        co_await engine::NextFrame{};
    }
    if ((token = tokenRef.Get())) token->GetSceneObject()->SetActive(false);
    PunchScaleInventoryButton(0.2f, 1);
}

}  // namespace legacymap
