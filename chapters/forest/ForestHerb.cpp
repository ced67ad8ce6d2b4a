/*
 * Animates a herb through two routines that follow one another: growth under the Lens, then flight
 * into the cauldron. SetFocus sets the direction of growth, and UpdateFocus moves a phase between
 * 0 and 1 from which transparency, size, spin and prompt height follow. A tap at phase 1 stops the
 * growth routine before the flight starts, because both write the plant's transparency.
 * OnFlyToCauldronStarted fires before the flight, OnFlyToCauldronDone after the arc and before the
 * herb deactivates itself.
 */
#include "chapters/forest/ForestHerb.h"

#include <cmath>

#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/EaseFunctions.h"

namespace chapters {

namespace {

// A descendant of `root` with that name, breadth first.
engine::Transform* FindHerbPart(engine::Transform* root, const std::string& name) {
    // A null root gives null, so lookups can be chained without a test after each one.
    if (!root) return nullptr;
    for (engine::Transform* child : root->Children())
        if (child->GetSceneObject()->Name() == name) return child;
    // Direct children have been tried by now; each child's whole subtree is then searched in turn,
    // so a deep match under the first child wins over a shallower one under the second.
    for (engine::Transform* child : root->Children())
        if (engine::Transform* found = FindHerbPart(child, name)) return found;
    return nullptr;
}

float HerbEase(engine::Ease ease, float from, float to, float t) {
    return from + (to - from) * engine::EaseFunctions::Evaluate(ease, engine::Mathf::Clamp01(t));
}

float HerbDeltaTime() { return engine::Engine::Current().DeltaTime(); }

}  // namespace

void ForestHerb::WhenStarted() {
    FindParts();
    // The herb works through its routines only.
    SetEnabled(false);
}

void ForestHerb::FindParts() {
    if (_partsFound) return;
    // Set before the search, so it runs once even if parts are missing. The routines call this
    // too, in case they start before WhenStarted.
    _partsFound = true;
    engine::Transform* pivot = FindHerbPart(GetTransform(), "Pivot");
    transBulb = pivot;
    // The rest position has to be read before UpdateFocus moves the bulb.
    if (pivot) vOrigPosBulb = pivot->LocalPosition();
    engine::Transform* plant = FindHerbPart(pivot, "Herbs_Plant");
    if (engine::Renderer* renderer = plant ? plant->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr) {
        plantRenderer = renderer;
        mat = renderer->GetMaterial();
        // Keeps the plant's own colour, as SetPlantAlpha replaces just the alpha in a copy of it.
        if (mat) cColor = mat->GetColor("_Color");
    }
    transSeed = FindHerbPart(plant, "InsidePlant");
    if (engine::Transform* trail = FindHerbPart(transSeed.Get(), "PF_ParticleTrail")) goFXTrail = trail->GetSceneObject();
}

void ForestHerb::ShowTapPrompt() {
    if (_preemptBubble) return;
    if (core::AttachedSpeechBubble* bubble = _promptTapBubble.Get()) bubble->ShowText(0, 3000, 1);
}

void ForestHerb::HideTapPrompt() {
    if (core::AttachedSpeechBubble* bubble = _promptTapBubble.Get()) bubble->Hide();
}

// Gives the extent of the view at the herb's distance, 2 * distance * tan(half the field of view):
// 10 units away with a 60 degree field it is about 11.5. Without a camera it is 0, which
// UpdateFocus clamps to a growth factor of 1.
float ForestHerb::CalcMaxWidth() const {
    engine::Camera* camera = cam.Get();
    if (!camera) return 0;
    const float distance = engine::Vector3::Distance(camera->GetTransform()->Position(), GetTransform()->Position());
    return std::fabs(distance * 2 * std::tan(camera->FieldOfView() * 0.5f * engine::Mathf::Deg2Rad));
}

void ForestHerb::SetFocus(bool on) {
    if (!on) {
        // Losing focus just reverses the direction; a running routine shrinks the herb and ends
        // itself at phase 0.
        fFocusSpeed = -FocusSpeed;
        return;
    }
    fFocusSpeed = FocusSpeed;
    // A herb that is still shrinking keeps its routine and turns round from its current phase.
    if (!UpdateFocusCR && IsAlive() && GetSceneObject()->ActiveInHierarchy()) UpdateFocusCR = StartRoutine(UpdateFocus());
}

void ForestHerb::SetPlantAlpha(float alpha) {
    if (!mat) return;
    engine::Color c = cColor;
    c.a = alpha;
    mat->SetColor("_Color", c);
}

engine::Routine ForestHerb::UpdateFocus() {
    FindParts();
    for (;;) {
        // At 3 per second a full change takes a third of a second, whatever the frame rate.
        _phase = engine::Mathf::Clamp01(_phase + fFocusSpeed * HerbDeltaTime());
        SetPlantAlpha(engine::Mathf::Lerp(1, FocusedAlpha, _phase));
        // A distant herb grows more, to stay visible: a view extent of 100 gives 4, one of 25 or
        // less gives 1, and 8 is the ceiling.
        const float k = engine::Mathf::Clamp(CalcMaxWidth() * 0.04f, 1, 8);
        if (engine::Transform* bulb = transBulb.Get()) {
            const float s = HerbEase(engine::Ease::InOutQuad, 1, k, _phase);
            bulb->SetLocalScale({s, s, s});
            bulb->SetLocalPosition(vOrigPosBulb * k);
            bulb->Rotate(engine::Vector3{0, 1, 0}, 90 * _phase * HerbDeltaTime());
        }
        if (core::AttachedSpeechBubble* bubble = _promptTapBubble.Get())
            bubble->PivotOffset = engine::Vector3::Lerp(_promptOffsetUnfocused, _promptOffsetFocused, _phase);
        if (_phase >= 1) {
            // FlyToCauldron stops this very routine and clears its handle.
            if (engine::Input::GetMouseButtonDown(0)) FlyToCauldron();
            // A glow that already plays is left alone, so it is not restarted each frame.
            if (engine::ParticleSystem* glow = _emitterSeedGlow.Get(); glow && !glow->IsPlaying()) glow->Play();
        } else if (engine::ParticleSystem* glow = _emitterSeedGlow.Get(); glow && glow->IsEmitting()) {
            glow->Stop();
        }
        // Checked after the writes above, so the herb leaves the loop with alpha 1 and scale 1.
        if (_phase <= 0) break;
        co_await engine::NextFrame{};
    }
    // Cleared so that the next SetFocus(true) can start a new routine.
    UpdateFocusCR = {};
}

void ForestHerb::FlyToCauldron() {
    _preemptBubble = true;
    HideTapPrompt();
    // A second tap while the seed flies is no second flight: counted twice, the chapter would take
    // the last herb for airborne and ignore the loss at the countdown's end for ever.
    if (FlyToCauldronCR) return;
    // Told before the flight starts: the gameplay counts take-offs here, and whether a loss is
    // held back depends on that count.
    if (OnFlyToCauldronStarted) OnFlyToCauldronStarted(GetTransform());
    if (UpdateFocusCR && IsAlive()) StopRoutine(UpdateFocusCR);
    UpdateFocusCR = {};
    if (IsAlive() && GetSceneObject()->ActiveInHierarchy()) FlyToCauldronCR = StartRoutine(FlyToCauldronRoutine());
}

engine::Routine ForestHerb::FlyToCauldronRoutine() {
    FindParts();
    engine::Transform* seed = transSeed.Get();
    float startScale = 1;
    if (seed && transBulb) {
        // Moved out of the bulb with its world pose kept. A seed of local scale 1 in a bulb grown
        // to 4 comes out at 4 and eases down to 1 below.
        seed->SetParent(transBulb->Parent(), true);
        startScale = seed->LocalScale().x;
    }
    for (float phase = 0; phase < 1;) {
        co_await engine::NextFrame{};
        // Lasts one second; min makes the last step land exactly on 1.
        phase = std::min(1.0f, phase + HerbDeltaTime());
        if (seed) {
            const float s = HerbEase(engine::Ease::InOutQuad, startScale, 1, phase);
            seed->SetLocalScale({s, s, s});
        }
        SetPlantAlpha(engine::Mathf::Lerp(FocusedAlpha, 0, phase));
    }
    if (engine::Renderer* plant = plantRenderer.Get()) plant->SetEnabled(false);
    if (engine::SceneObject* trail = goFXTrail.Get()) trail->SetActive(true);
    const engine::Vector3 from = seed ? seed->Position() : GetTransform()->Position();
    // Copied here, so both ends of the arc stay fixed during the flight.
    const engine::Vector3 to = CauldronWorldPos;
    engine::Vector3 mid = (from + to) * 0.5f;
    mid.y += ArcHeight;
    for (float phase = 0; phase < 1;) {
        co_await engine::NextFrame{};
        // Half the frame time is added, so the arc takes two seconds.
        phase = std::min(1.0f, phase + 0.5f * HerbDeltaTime());
        engine::Vector3 p{HerbEase(engine::Ease::InOutQuad, from.x, to.x, phase), 0,
                          HerbEase(engine::Ease::InOutQuad, from.z, to.z, phase)};
        // Height runs in two halves while x and z ease over the whole flight. From height 0 to 1
        // the peak is 2: at phase 0.25 y is 1, at 0.5 it is 2, and at 0.75 the slow start of
        // InCirc still leaves it near 1.87.
        p.y = phase < 0.5f ? HerbEase(engine::Ease::InOutQuad, from.y, mid.y, 2 * phase)
                           : HerbEase(engine::Ease::InCirc, mid.y, to.y, 2 * phase - 1);
        if (seed) {
            seed->SetPosition(p);
            seed->Rotate(engine::Vector3{0, 1, 0}, 90 * HerbDeltaTime());
        }
    }
    // Cleared first, so IsFlying is already false for the listeners.
    FlyToCauldronCR = {};
    if (OnFlyToCauldronDone) OnFlyToCauldronDone();
    engine::SceneObject* trail = goFXTrail.Get();
    engine::Transform* trailParent = trail ? trail->GetTransform()->Parent() : nullptr;
    if (trail) {
        // Detached so that particles already in the air outlive the herb's deactivation; emission
        // stops so that their number can fall to 0.
        trail->GetTransform()->SetParent(nullptr, true);
        if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) particles->SetEmissionEnabled(false);
    }
    GetSceneObject()->SetActive(false);
    // The herb is inactive now: its routines are over, so the trail's return is the trail's own
    // business once its last particle is gone.
    if (trail) {
        auto* particles = trail->GetComponent<engine::ParticleSystem>();
        if (!particles || particles->ParticleCount() == 0) trail->GetTransform()->SetParent(trailParent, true);
    }
}

}  // namespace chapters
