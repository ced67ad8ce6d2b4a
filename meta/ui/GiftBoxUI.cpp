/*
 * Builds the gift panel and plays its opening as a chain of coroutines. Create lays out the
 * objects, Setup looks up the box's rect and the audio source and binds the click, and Init makes
 * the icons, so all three belong before ShowTween, which starts AnimationSequence. That routine
 * awaits Wobble, Level and OpenBox in turn but starts a FlySpendable per icon without awaiting it,
 * so flights can overlap each other and the opening. The tap reaches the routines only through
 * _isOpened, and _wobbleAngle hands the tilt from Wobble to Level. Objects are fetched again after
 * a wait, as they may be gone by then.
 */
#include "meta/ui/GiftBoxUI.h"

#include <algorithm>
#include <cmath>

#include "core/AppConstants.h"
#include "core/ui/effects/GiftBoxSwing.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "meta/ui/WholeTextureSprite.h"
#include "session/data/DataSpendable.h"

namespace meta {

namespace {
float FrameTime() { return engine::Engine::Current().DeltaTime(); }
}  // namespace

GiftBoxUI* GiftBoxUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "GiftBoxUI", {0, 0, 0, 0.6f});
    auto* box = root->AddComponent<GiftBoxUI>();
    engine::Transform* t = root->GetTransform();
    // Without a parent, or a scaler above the panel, this stays null and AnimationSequence falls
    // back to the size in Settings.
    box->canvasScaler = parent ? parent->GetSceneObject()->GetComponentInParent<engine::CanvasScaler>(true) : nullptr;
    box->text_MessageBox = core::PanelLayout::Label(t, "TextMessage", "", "", 40, {0, 420}, {640, 200});
    // The icons start where the box stands and fly from there (corner-anchored, as the targets are
    // fractions of the screen from its lower left).
    const float w = static_cast<float>(core::AppConstants::Settings::Width);
    const float h = static_cast<float>(core::AppConstants::Settings::Height);
    engine::SceneObject* icon = core::PanelLayout::Box(t, "SpendableTemplate", {0, 0}, {120, 120});
    auto* iconRect = core::PanelLayout::RectOf(icon);
    iconRect->SetAnchorMin({0, 0});
    iconRect->SetAnchorMax({0, 0});
    iconRect->SetAnchoredPosition({w / 2, h / 2});
    // Fully transparent, so a copy stays unseen until FlySpendable raises its alpha.
    box->image_SpendableTemplate = core::PanelLayout::AddImage(icon, {1, 1, 1, 0}, false);
    icon->SetActive(false);
    engine::Button* open = core::PanelLayout::AddButton(t, "ButtonOpen", "", "", {0, 0}, {360, 360});
    box->button_Open = open;
    box->image_Gift = open->GetSceneObject()->GetComponent<engine::Image>();
    if (engine::Image* gift = box->image_Gift.Get()) gift->SetColor({0.9f, 0.5f, 0.2f, 1});
    // The box swells a little and fades as it opens; icons ease out to their targets.
    box->anim_OpenScale = engine::AnimationCurve({{0, 1}, {0.4f, 1.2f}, {1, 0}});
    box->anim_OpenAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0);
    box->anim_SpendableFlyOutX = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    box->anim_SpendableFlyOutY = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    box->message = host::LocKeyLookup("CORE_GIFTBOX_MESSAGE", "here is a gift to start with! tap to open it");
    // Setup finds this source on the panel's own object; without it PlayAward stays silent.
    root->AddComponent<engine::AudioSource>();
    return box;
}

void GiftBoxUI::Setup() {
    core::TweenFadeUI::Setup();
    // If the box has no rect, Wobble, Level and OpenBox return at once, so the sequence runs on
    // without waiting for a tap and still reports its end.
    if (engine::Image* gift = image_Gift.Get()) _rectGift = dynamic_cast<engine::RectTransform*>(gift->GetTransform());
    if (engine::Button* b = button_Open.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GiftBoxUI::DoOpenButtonClicked));
    engine::SceneObject* own = GetSceneObject();
    _audioSource = own ? own->GetComponent<engine::AudioSource>() : nullptr;
}

void GiftBoxUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    // Empties the whole delegate, so handlers that other code added to the button go as well.
    if (engine::Button* b = button_Open.Get()) b->onClick = {};
}

void GiftBoxUI::Init(std::vector<std::shared_ptr<session::DataSpendable>> spendables,
                     std::vector<engine::Vector2> targets) {
    // Icons of an earlier gift would fly again with the new one.
    DestroyIcons();
    _spendables = std::move(spendables);
    _targets = std::move(targets);
    if (_spendables.size() != _targets.size()) {
        engine::Debug::LogWarning("The number of spendables textures must match the number of target positions");
        return;
    }
    engine::Image* templ = image_SpendableTemplate.Get();
    if (templ) {
        auto* templRect = dynamic_cast<engine::RectTransform*>(templ->GetTransform());
        engine::Transform* parent = templ->GetTransform()->Parent();
        for (const auto& spendable : _spendables) {
            engine::Image* icon = engine::Instantiate(*templ, parent, false);
            if (!icon) continue;
            // A null spendable still gets an icon, so that its flight takes place; it later
            // reports an empty id.
            icon->SetSprite(WholeTextureSprite(spendable ? spendable->Texture : nullptr));
            icon->GetSceneObject()->SetActive(false);
            auto* rect = dynamic_cast<engine::RectTransform*>(icon->GetTransform());
            if (rect && templRect) rect->SetAnchoredPosition(templRect->AnchoredPosition());
            _spendableIcons.emplace_back(rect);
        }
        templ->GetSceneObject()->SetActive(false);
    }
    if (engine::Text* text = text_MessageBox.Get()) text->SetText(message.ToString());
}

void GiftBoxUI::DestroyIcons() {
    for (const auto& ref : _spendableIcons)
        if (engine::RectTransform* icon = ref.Get()) engine::Destroy(icon->GetSceneObject());
    _spendableIcons.clear();
}

void GiftBoxUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    // Stopping first keeps a second call from running two sequences over the same box and icons.
    StopAllRoutines();
    StartRoutine(AnimationSequence());
}

// Only raises the flag: Wobble sees it on its next pass, and a tap within the first half second
// skips the wobble altogether.
void GiftBoxUI::DoOpenButtonClicked() { _isOpened = true; }

void GiftBoxUI::PlayAward() {
    if (engine::AudioSource* source = _audioSource.Get())
        if (awardAudioClip) source->PlayOneShot(awardAudioClip);
}

// --- the sequence --------------------------------------------------------------------------------

engine::Routine GiftBoxUI::AnimationSequence() {
    PlayAward();
    co_await engine::WaitForSeconds{0.5f};
    co_await Wobble();
    co_await Level();
    PlayAward();
    // An `Init` whose lists differed made no icons: the box opens without any.
    const size_t count = std::min(_spendableIcons.size(), _targets.size());
    engine::Vector2 reference{static_cast<float>(core::AppConstants::Settings::Width),
                              static_cast<float>(core::AppConstants::Settings::Height)};
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) reference = scaler->ReferenceResolution();
    for (size_t i = 0; i < count; ++i) {
        // With a reference of 1000 by 2000, a target of {0.5, 0.75} becomes {500, 1500}.
        const engine::Vector2 target{_targets[i].x * reference.x, _targets[i].y * reference.y};
        StartRoutine(FlySpendable(static_cast<int>(i), target));
        // No pause follows the last icon: at the default interval three icons start at about 0,
        // 0.1 and 0.2 s, and the box begins to open right after the third.
        if (i + 1 < count) co_await engine::WaitForSeconds{interval_SpendableFly};
    }
    co_await OpenBox();
    // Only the box was awaited, so a flight set to last longer than the opening may still be
    // running here.
    if (OnGiftboxAnimationCompleted) OnGiftboxAnimationCompleted();
}

engine::Routine GiftBoxUI::Wobble() {
    engine::RectTransform* box = _rectGift.Get();
    if (!box) co_return;
    // The resting pose is taken once and each frame is set from it, so the offsets don't add up
    // from frame to frame.
    const engine::Vector3 startAngles = box->LocalEulerAngles();
    const engine::Vector3 startPosition = box->LocalPosition();
    core::GiftBoxSwing swing(wobbleDuration);
    while (!_isOpened) {
        box = _rectGift.Get();
        if (!box) co_return;
        _wobbleAngle = swing.Step(FrameTime(), wobbleAngle);
        box->SetLocalEulerAngles({startAngles.x, startAngles.y, _wobbleAngle});
        // At the default bounce height a hop of 0.5 lifts the box by 50 units.
        box->SetLocalPosition({startPosition.x, startPosition.y + swing.Hop() * wobbleBounceHeight, startPosition.z});
        co_await engine::NextFrame{};
    }
}

engine::Routine GiftBoxUI::Level() {
    while (true) {
        engine::RectTransform* box = _rectGift.Get();
        if (!box) co_return;
        const engine::Vector3 angles = box->LocalEulerAngles();
        // The tilt continues from the field Wobble last wrote, not from the z angle read back from
        // the transform.
        _wobbleAngle = core::LevelTilt(_wobbleAngle, FrameTime());
        box->SetLocalEulerAngles({angles.x, angles.y, _wobbleAngle});
        // Tested after the angle is applied, so the box is level on return. Only an exact zero
        // ends the loop: LevelTilt has to reach 0, not merely approach it.
        if (_wobbleAngle == 0) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine GiftBoxUI::FlySpendable(int index, engine::Vector2 target) {
    // A copy, not a reference into the vector: Init may clear the vector while this routine is
    // suspended.
    engine::Ref<engine::RectTransform> iconRef = _spendableIcons[static_cast<size_t>(index)];
    engine::RectTransform* icon = iconRef.Get();
    if (!icon) co_return;
    float phase = 0;
    // Share of the flight per second: the default 0.5 s gives 2, so a frame of 0.02 s adds 0.04.
    const float speed = 1 / duration_SpendableFly;
    // The default 0.1 gives 10: alpha is 0.5 at phase 0.05 and stays at 1 from phase 0.1 on.
    const float fade = 1 / alphaPoint_SpendableFly;
    icon->GetSceneObject()->SetActive(true);
    engine::Ref<engine::Image> image = icon->GetSceneObject()->GetComponentInChildren<engine::Image>(true);
    engine::Vector2 running = icon->AnchoredPosition();
    while (phase < 1) {
        // The clamp makes the last step use phase 1 exactly, where the curves set in Create give 1
        // and the icon lands on its target.
        phase = std::min(1.0f, phase + speed * FrameTime());
        if (engine::Image* i = image.Get()) i->SetColor({1, 1, 1, std::min(1.0f, phase * fade)});
        // Each step eases from where the icon is now, so the curves shape the approach.
        running.x = engine::Mathf::LerpUnclamped(running.x, target.x, anim_SpendableFlyOutX.Evaluate(phase));
        running.y = engine::Mathf::LerpUnclamped(running.y, target.y, anim_SpendableFlyOutY.Evaluate(phase));
        // An icon destroyed during its flight ends the routine here, before the award is reported.
        if (!(icon = iconRef.Get())) co_return;
        icon->SetAnchoredPosition(running);
        co_await engine::NextFrame{};
    }
    if ((icon = iconRef.Get())) icon->GetSceneObject()->SetActive(false);
    // Init may have stored a shorter list during the flight, so the index is checked again.
    const auto& spendable = index < static_cast<int>(_spendables.size()) ? _spendables[static_cast<size_t>(index)] : nullptr;
    if (OnSpendableAwarded) OnSpendableAwarded(spendable ? spendable->Id : std::string());
}

engine::Routine GiftBoxUI::OpenBox() {
    engine::RectTransform* box = _rectGift.Get();
    if (!box) co_return;
    // Measured before the first change, so the scale of each step refers to the same size.
    const engine::Vector2 startSize = box->Rect().Size();
    float phase = 0;
    const float speed = 1 / duration_Open;
    while (phase < 1) {
        // At the default 0.5 s the swell peaks at phase 0.4, after 0.2 s; the clamp lets both
        // curves from Create finish on 0.
        phase = std::min(1.0f, phase + speed * FrameTime());
        if (!(box = _rectGift.Get())) co_return;
        core::SetOpeningLook(box, image_Gift.Get(), startSize, anim_OpenScale.Evaluate(phase),
                             anim_OpenAlpha.Evaluate(phase));
        co_await engine::NextFrame{};
    }
}

}  // namespace meta
