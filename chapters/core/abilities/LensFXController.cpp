/*
 * Opens, aims and closes a lens that fills the camera's view. ActivateFor and Deactivate set the
 * direction; EachFrame moves fShowPhase that way, updates fFocusPhase from the registered targets
 * and lets ApplyLensPhases turn both phases into colour, scale and rotation. Once the show phase
 * is back at 0 the component disables itself until the next ActivateFor. AttachToNewParent
 * supplies the camera and the base scale, and Setup collects the renderers and materials the rest
 * relies on.
 */
#include "chapters/core/abilities/LensFXController.h"

#include <algorithm>
#include <cmath>

#include "chapters/core/abilities/ILensForest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "location/core/IInteractable.h"
#include "location/core/ITapPrompt.h"

namespace chapters {

namespace {
constexpr float kFrameTurnPerSecond = 12.0f;
constexpr float kHalfDegreeInRadians = 0.008726646f;

engine::Renderer* RendererOf(engine::Transform* t) { return t ? t->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr; }

template <class T>
T* On(engine::Transform* t) {
    return t ? t->GetSceneObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void LensFXController::AttachToNewParent(engine::Transform* cameraTransform) {
    engine::Camera* cam = On<engine::Camera>(cameraTransform);
    if (!cam) {
        // Without a camera there is no view to fill: the lens stays where it is and closed.
        engine::Debug::LogError("LensFXController: no camera on the transform to attach to");
        return;
    }
    _alreadyAttached = true;
    originalParent = GetTransform()->Parent();
    _cam = cam;
    engine::Transform* t = GetTransform();
    t->SetParent(cameraTransform, false);
    t->SetLocalRotation(engine::Quaternion::Identity());
    const float s = cameraTransform->LossyScale().x;
    if (s == 0) {
        engine::Debug::LogWarning("LensFXController: the camera has no scale; the lens keeps its own");
        return;
    }
    // Just beyond the near plane, so the lens isn't clipped; dividing by the camera's scale turns
    // the world distance into a local one.
    const float z = 0.01f + cam->NearClipPlane() / s;
    t->SetLocalPosition({0, 0, z});
    // At depth z the view is 2 * z * tan(half the field of view) high, and the lens is made three
    // times that. With s = 1, a near plane of 0.3 and 60 degrees: z = 0.31, height about 0.36,
    // scale about 1.07.
    fOriginalScale = (1 / s) * std::fabs(z * 2 * std::tan(cam->FieldOfView() * kHalfDegreeInRadians)) * 3;
    t->SetLocalScale(engine::Vector3::One() * fOriginalScale);
}

void LensFXController::Setup() {
    if (_cam) AttachToNewParent(_cam->GetTransform());
    // Only targets registered before this point get their cauldron event connected.
    for (const engine::Ref<engine::Transform>& target : _targets)
        if (ILensHerb* herb = On<ILensHerb>(target.Get()))
            herb->FlyToCauldronDone() += engine::Bind(this, &LensFXController::SeedEnteredCauldron);
    // The order is fixed as lens, frame, flare: other methods use these indexes, and the list is
    // empty until Setup runs.
    renderers = {GetComponent<engine::Renderer>(), RendererOf(trans_Frame.Get()), RendererOf(trans_Flare.Get())};
    if (renderers[0]) matLens = renderers[0]->GetMaterial();
    if (matLens) {
        cLensColor = matLens->GetColor("_Color");
        cOuterGlow = matLens->GetColor("_ColorOutsideGlow");
    }
    if (renderers[2] && renderers[1] && renderers[1]->GetSharedMaterial()) {
        // The flare gets its own copy, so changing its alpha leaves the frame's shared material
        // alone.
        matFlare = std::make_shared<engine::Material>(*renderers[1]->GetSharedMaterial());
        renderers[2]->SetMaterial(matFlare);
    }
    fShowPhase = 0;
    fFocusPhase = 0;
    ApplyLensPhases();
    // Comes after ApplyLensPhases, which may switch the flare's renderer on.
    HideAll();
}

void LensFXController::ActivateFor(float duration) {
    fShowDir = 1;
    SetEnabled(true);
    SetVisibility(true);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    // A newer activation sets its own end; an earlier timer must not close it early.
    if (_closeAfter) StopRoutine(_closeAfter);
    _closeAfter = {};
    // A duration of zero or less sets no timer: the lens stays open until Deactivate.
    if (duration > 0) _closeAfter = StartRoutine(CloseAfter(duration));
}

engine::Routine LensFXController::CloseAfter(float duration) {
    co_await engine::WaitForSeconds(duration);
    Deactivate();
}

// Only starts the closing; EachFrame plays it out and hides the renderers when the phase reaches
// 0.
void LensFXController::Deactivate() {
    SetCurTarget(nullptr);
    fShowDir = -1;
}

void LensFXController::RegisterTarget(engine::Transform* target) {
    if (target) _targets.emplace_back(target);
}

void LensFXController::UnregisterTarget(engine::Transform* target) {
    auto it = std::find_if(_targets.begin(), _targets.end(), [&](const auto& t) { return t.Get() == target; });
    if (it != _targets.end()) _targets.erase(it);
}

void LensFXController::SetVisibility(bool visible) {
    if (renderers.size() < 3) return;
    if (renderers[0]) renderers[0]->SetEnabled(visible);
    if (renderers[1]) renderers[1]->SetEnabled(visible);
    if (renderers[2]) renderers[2]->SetEnabled(visible && matFlare && matFlare->GetColor("_Color").a > 0);
}

void LensFXController::HideAll() {
    for (const auto& r : renderers)
        if (r) r->SetEnabled(false);
}

void LensFXController::ShowTapPromptOnHerbs() {
    for (const auto& t : _targets)
        if (auto* prompt = On<location::ITapPrompt>(t.Get())) prompt->ShowTapPrompt();
}

void LensFXController::HideTapPromptOnHerbs() {
    for (const auto& t : _targets)
        if (auto* prompt = On<location::ITapPrompt>(t.Get())) prompt->HideTapPrompt();
}

void LensFXController::SeedEnteredCauldron() {
    // Counts up even without ForestFX, so each arriving herb stands for the next cauldron stage.
    ++nCurCauldronState;
    if (ForestFX) ForestFX->ChangeCauldronStateTo(nCurCauldronState);
}

void LensFXController::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    if (trans_Frame) trans_Frame->Rotate(engine::Vector3{0, 0, kFrameTurnPerSecond * dt});
    ProcessClosestTarget(_maxTargetsCheckedPerFrame);
    fShowPhase = engine::Mathf::Clamp01(fShowPhase + dt * fShowDir * Speed);
    ApplyLensPhases();
    if (engine::Input::GetKey(engine::KeyCode::UpArrow)) {
        ActivateFor(-1);
        // Leaves before the closed check below, which would otherwise switch off a lens just told
        // to open while its phase is still 0.
        return;
    }
    if (engine::Input::GetKey(engine::KeyCode::DownArrow)) Deactivate();
    if (fShowPhase <= 0) {
        HideAll();
        SetEnabled(false);
    }
}

void LensFXController::ProcessClosestTarget(int max) {
    const float dt = engine::Engine::Current().DeltaTime();
    if (fShowDir <= 0) {
        // A closing lens looks for no target; focus drains at 2 per second, from full to none in
        // half a second.
        fFocusPhase = std::max(0.0f, fFocusPhase - 2 * dt);
        return;
    }
    if (_processFromIndex >= static_cast<int>(_targets.size())) _processFromIndex = 0;
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 forward = GetTransform()->Forward();
    float best = -1;
    engine::Transform* bestTarget = nullptr;
    // With 5 targets and a max of 2 the windows are 0-1, 2-3, 4 and then 0-1 again.
    int end = std::min(_processFromIndex + max, static_cast<int>(_targets.size()));
    for (int i = _processFromIndex; i < end;) {
        engine::Transform* t = _targets[i].Get();
        if (!t) {
            // Removed in place: the next entry moves up and the window keeps within the list.
            _targets.erase(_targets.begin() + i);
            end = std::min(end, static_cast<int>(_targets.size()));
            continue;
        }
        if (t->GetSceneObject()->ActiveInHierarchy()) {
            // Closest means by angle: the dot product is 1 straight ahead, and distance plays no
            // part.
            const float d = engine::Vector3::Dot(forward, (t->Position() - from).Normalized());
            if (!bestTarget || d > best) {
                best = d;
                bestTarget = t;
            }
        }
        ++i;
    }
    SetCurTarget(bestTarget);
    // Focus builds at 1 per second and fades at 2: from zero it passes the 0.3 mark after just
    // over 0.3 s of steady aim, and from full it drops back to it in 0.35 s.
    fFocusPhase = engine::Mathf::Clamp01(fFocusPhase + dt * (bestTarget && best > _dotThreshold ? 1.0f : -2.0f));
    if (ILensHerb* herb = _curHerb.Get()) herb->SetFocus(fFocusPhase > 0.3f);
    // Round-robin: the next window starts where this one ended, so every target gets its turn.
    _processFromIndex = _targets.empty() ? 0 : end % static_cast<int>(_targets.size());
}

void LensFXController::SetCurTarget(engine::Transform* target) {
    _current = target;
    if (!_curHerb && !target) return;
    // The herb loses focus on each call, even if the target is unchanged; ProcessClosestTarget
    // then sets it again from the focus phase.
    if (ILensHerb* herb = _curHerb.Get()) herb->SetFocus(false);
    if (!target) return;
    _curHerb = On<ILensHerb>(target);
    // Raised on each call with a target, so a handler must expect repeats for the same one.
    if (auto* interactable = On<location::IInteractable>(target); interactable && OnInteractableSeen)
        OnInteractableSeen(interactable);
}

void LensFXController::ApplyLensPhases() {
    const float f = FocusCurve.Evaluate(fFocusPhase);
    const float r = RevealAlpha.Evaluate(fShowPhase);
    if (matLens) {
        matLens->SetColor("_Color", engine::Color::Lerp(engine::Color(1, 1, 1, 1), cLensColor, r));
        // With f and r both 0 the alpha is -0.25; r = 1 alone gives 0.25, and f = 1 as well gives
        // 1.0.
        cOuterGlow.a = engine::Mathf::Lerp(-0.25f, 0.5f, f) + r * 0.5f;
        matLens->SetColor("_ColorOutsideGlow", cOuterGlow);
        matLens->SetFloat("_LensPow", r);
        matLens->SetFloat("_LensScalar", engine::Mathf::Lerp(0.15f, 0.25f, fShowPhase) + f * 0.5f);
    }
    engine::Transform* t = GetTransform();
    // The curve scales the fitted size, so fOriginalScale has to be computed before this runs.
    t->SetLocalScale(engine::Vector3::One() * (RevealScale.Evaluate(fShowPhase) * fOriginalScale));
    engine::Vector3 euler = t->LocalEulerAngles();
    euler.z = RevealRotation.Evaluate(fShowPhase);
    t->SetLocalEulerAngles(euler);
    if (trans_Flare) trans_Flare->SetLocalEulerAngles({euler.x, euler.y, RevealFlareRotation.Evaluate(fShowPhase)});
    if (matFlare) {
        engine::Color c = matFlare->GetColor("_Color");
        c.a = RevealFlareAlpha.Evaluate(fShowPhase);
        matFlare->SetColor("_Color", c);
        // A flare with no alpha left is switched off rather than drawn.
        if (renderers.size() > 2 && renderers[2]) renderers[2]->SetEnabled(c.a > 0);
    }
}

}  // namespace chapters
