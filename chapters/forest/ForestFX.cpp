/*
 * Blends the cauldron's colours, grows and shrinks the progress herbs and passes spoken lines to
 * the two speech bubbles. A cauldron change looks up the colours of the wanted state, stops a
 * change still under way and starts a routine that moves `_current` towards the target, writing it
 * to the soup and the bubbles every frame. `ChangeCauldronCR` is set while such a routine runs;
 * the delayed change waits for it to clear. Prepare must have run before any of the animations, so
 * their entry points call it themselves.
 */
#include "chapters/forest/ForestFX.h"

#include <algorithm>

#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/EaseFunctions.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

namespace {

float CauldronDeltaTime() { return engine::Engine::Current().DeltaTime(); }

// A renderer's own copy of its material, on the particle system's object.
std::shared_ptr<engine::Material> OwnMaterialOf(const engine::Ref<engine::ParticleSystem>& particles) {
    // Null when the particle system is unset or has no renderer. The colour code accepts that and
    // skips the material.
    engine::Renderer* renderer = particles ? particles->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

// Overwrites this definition with the blend of the other two. Neither should be this object when
// called frame after frame, or each blend would start from the last result.
void ForestFX::CauldronStateDef::Lerp(const CauldronStateDef& from, const CauldronStateDef& to, float t) {
    ColorA = engine::Color::Lerp(from.ColorA, to.ColorA, t);
    ColorB = engine::Color::Lerp(from.ColorB, to.ColorB, t);
    ColorOutline = engine::Color::Lerp(from.ColorOutline, to.ColorOutline, t);
}

ForestFX::ProgressHerbAnimStage& ForestFX::ProgressHerbAnimStage::LerpSelf(const ProgressHerbAnimStage& from,
                                                                           const ProgressHerbAnimStage& to, float f) {
    pos = engine::Vector3::Lerp(from.pos, to.pos, f);
    scale = engine::Vector3::Lerp(from.scale, to.scale, f);
    rot = engine::Quaternion::Lerp(from.rot, to.rot, f);
    return *this;
}

void ForestFX::ProgressHerbAnimStage::Apply(engine::Transform& t) const {
    t.SetLocalPosition(pos);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rot);
}

void ForestFX::WhenStarted() { Prepare(); }

// Runs its body once, from WhenStarted or from the first animation call, whichever comes first. A
// second pass would find the herbs already hidden and record zero scale as their shown pose.
void ForestFX::Prepare() {
    if (_prepared) return;
    _prepared = true;
    progHerbAnimsHidden = {engine::Vector3::Zero(), engine::Vector3::Zero(), engine::Quaternion::Identity()};
    progHerbAnimsShown.clear();
    for (const auto& herb : progressHerbs) {
        ProgressHerbAnimStage shown;
        if (engine::Transform* t = herb.Get()) {
            shown = {t->LocalPosition(), t->LocalScale(), t->LocalRotation()};
            progHerbAnimsHidden.Apply(*t);
        }
        // Pushed for an unset herb as well, so that index i means the same herb in both lists.
        progHerbAnimsShown.push_back(shown);
    }
    if (engine::Renderer* soup = RendererCauldronSoup.Get()) matCauldronSoup = soup->GetSharedMaterial();
    matCauldronBubbles = OwnMaterialOf(psBubbles);
    matCauldronFroth = OwnMaterialOf(psFroth);
    // The first change blends from the colours of the first definition, the one for Idle. They are
    // only remembered here, not written to the materials.
    if (!CauldronStateDefs.empty()) _current = CauldronStateDefs.front();
}

void ForestFX::SayLineMonkeyKing(const std::string& text, float delay, float duration, float scale) {
    if (core::AttachedSpeechBubble* bubble = MonkeyKingSpeech.Get()) bubble->ShowText(text, delay, duration, scale);
}

void ForestFX::SayLineNira(const std::string& text, float delay, float duration, float scale) {
    if (core::AttachedSpeechBubble* bubble = NiraSpeech.Get()) bubble->ShowText(text, delay, duration, scale);
}

void ForestFX::HideMonkeyKingSpeechBubble() {
    if (core::AttachedSpeechBubble* bubble = MonkeyKingSpeech.Get()) bubble->Hide();
}

void ForestFX::HideNiraSpeechBubble() {
    if (core::AttachedSpeechBubble* bubble = NiraSpeech.Get()) bubble->Hide();
}

engine::Vector3 ForestFX::PotLocation() const {
    engine::Renderer* soup = RendererCauldronSoup.Get();
    return soup ? soup->GetTransform()->Position() : GetTransform()->Position();
}

// A negative state turns into a very large index in the cast, so the single comparison rejects
// both ends of the range.
const ForestFX::CauldronStateDef* ForestFX::DefinitionOf(CauldronStates state) const {
    const size_t index = static_cast<size_t>(state);
    if (index >= CauldronStateDefs.size()) {
        host::DeveloperLog::LogError("ForestFX: no cauldron state definition for state " + std::to_string(index));
        return nullptr;
    }
    return &CauldronStateDefs[index];
}

void ForestFX::SetBubbleColours(engine::ParticleSystem* particles, const std::shared_ptr<engine::Material>& material,
                                const CauldronStateDef& def) {
    if (particles) particles->SetStartColor(engine::MinMaxGradient(def.ColorA, def.ColorB));
    if (material) material->SetColor("_FresnelColor", def.ColorOutline);
}

// Leaves the froth out: it takes on the target colours at the start of a change instead of
// following the blend.
void ForestFX::ApplyCurrentState() {
    if (matCauldronSoup) {
        matCauldronSoup->SetColor("_ColorA", _current.ColorA);
        matCauldronSoup->SetColor("_ColorB", _current.ColorB);
    }
    SetBubbleColours(psBubbles.Get(), matCauldronBubbles, _current);
}

void ForestFX::ChangeCauldronStateTo(CauldronStates state) {
    Prepare();
    // Looked up before anything is stopped, so an unknown state is logged and leaves a running
    // change alone.
    const CauldronStateDef* target = DefinitionOf(state);
    if (!target) return;
    if (ChangeCauldronCR && IsAlive()) StopRoutine(ChangeCauldronCR);
    // Cleared even if nothing new starts, as a delayed change would otherwise wait for a routine
    // that is gone.
    ChangeCauldronCR = {};
    if (!IsAlive() || !GetSceneObject()->ActiveInHierarchy()) return;
    // The stopped change leaves its half-way colours in `_current`, and the new one blends on from
    // there without a jump. The definition is passed by value, so the routine does not depend on
    // the vector between frames.
    ChangeCauldronCR = StartRoutine(ChangeCauldron(*target));
}

engine::Routine ForestFX::ChangeCauldron(CauldronStateDef target) {
    // A copy, because `_current` is overwritten in every step below.
    const CauldronStateDef from = _current;
    SetBubbleColours(psFroth.Get(), matCauldronFroth, target);
    if (engine::ParticleSystem* froth = psFroth.Get()) froth->SetEmissionEnabled(true);
    co_await engine::WaitForSeconds{FrothLead};
    for (float t = 0; t < 1;) {
        // The factor 2 makes the blend last half a second: with frames of 0.1 s, t goes 0.2, 0.4,
        // 0.6 and so on. The cap lets the last step land on the target colours.
        t = std::min(1.0f, t + 2 * CauldronDeltaTime());
        _current.Lerp(from, target, t);
        ApplyCurrentState();
        co_await engine::NextFrame{};
    }
    if (engine::ParticleSystem* froth = psFroth.Get()) froth->SetEmissionEnabled(false);
    ChangeCauldronCR = {};
}

void ForestFX::ChangeCauldronStateWithDelayAfterCurrentFroth(CauldronStates state, float delay) {
    // The sound starts at once, before the wait for the current froth and before the delay.
    if (engine::AudioSource* bubbles = _audioCauldronBubbles.Get()) bubbles->Play();
    if (IsAlive() && GetSceneObject()->ActiveInHierarchy()) StartRoutine(ChangeAfterCurrentFroth(state, delay));
}

engine::Routine ForestFX::ChangeAfterCurrentFroth(CauldronStates state, float delay) {
    while (ChangeCauldronCR) co_await engine::NextFrame{};
    // The delay counts from the end of the running change. If another one starts meanwhile, the
    // call below stops and replaces it.
    co_await engine::WaitForSeconds{delay};
    ChangeCauldronStateTo(state);
}

void ForestFX::AnimatProgresseHerb(int index, float direction) {
    Prepare();
    if (index < 0 || index >= static_cast<int>(progressHerbs.size()) || !progressHerbs[static_cast<size_t>(index)]) {
        host::DeveloperLog::LogError("ForestFX: no progress herb " + std::to_string(index));
        return;
    }
    if (IsAlive() && GetSceneObject()->ActiveInHierarchy()) StartRoutine(AnimateProgressHerb(index, direction));
}

engine::Routine ForestFX::AnimateProgressHerb(int index, float direction) {
    const size_t i = static_cast<size_t>(index);
    // The sign of `direction` picks the starting end and its size the speed: 1 grows the herb in
    // one second, 2 in half a second, and -1 shrinks it in one second.
    float f = direction > 0 ? 0.0f : 1.0f;
    for (;;) {
        f = engine::Mathf::Clamp01(f + CauldronDeltaTime() * direction);
        ProgressHerbAnimStage pose;
        // The easing makes the herb quick at first: half-way through, f is 0.5, OutQuad gives
        // 0.75, and the herb has three quarters of its shown scale.
        pose.LerpSelf(progHerbAnimsHidden, progHerbAnimsShown[i],
                      engine::EaseFunctions::Evaluate(engine::Ease::OutQuad, f));
        if (engine::Transform* t = progressHerbs[i].Get()) pose.Apply(*t);
        if (f <= 0 || f >= 1) break;
        co_await engine::NextFrame{};
    }
}

}  // namespace chapters
