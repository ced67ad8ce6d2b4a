/*
 * Drives one float property of a material along a curve, frame by frame. `WhenStarted` gathers the
 * renderers, gives them a common material instance and starts the run; `EachFrame` then writes the
 * curve's value until the time reaches 1. The component's enabled flag serves as the running
 * state: `StartAnimation` sets it and the end of the run clears it.
 */
#include "location/ui/MaterialAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace location {

namespace {
float Now() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}
}  // namespace

void MaterialAnimator::WhenStarted() {
    SetEnabled(false);
    _meshRenderers.clear();
    engine::Transform* root = GetTransform()->Find(pathMeshRendererRoot());
    if (!root) return;
    const std::string property = materialParameter();
    for (engine::MeshRenderer* renderer :
         root->GetSceneObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        std::shared_ptr<engine::Material> material = renderer->GetSharedMaterial();
        if (material && material->HasProperty(property)) _meshRenderers.emplace_back(renderer);
    }
    if (_meshRenderers.empty()) return;
    // The first match is the template: the other renderers lose their own material for this copy,
    // so a single `SetFloat` changes them all.
    _materialInstance = engine::Material::Instantiate(*_meshRenderers.front()->GetSharedMaterial());
    for (const auto& renderer : _meshRenderers) renderer->SetMaterial(_materialInstance);
    StartAnimation(true);
}

void MaterialAnimator::StartAnimation(bool fromBeginning) {
    if (!_materialInstance) return;
    // Otherwise the old start time stands, so game time that passed while the component was
    // disabled counts too.
    if (fromBeginning) {
        fStartTime = Now();
        _materialInstance->SetFloat(materialParameter(), valueCurve.Evaluate(0));
    }
    SetEnabled(true);
}

void MaterialAnimator::EachFrame() {
    if (!_materialInstance) {
        SetEnabled(false);
        return;
    }
    // Clamped so that the curve's start holds during the delay. With a delay of 0.5 s and a speed
    // of 2, t is 0 until 0.5 s and reaches 1 at 1 s.
    float t = std::max(0.0f, (Now() - (fStartTime + fadeInDelay())) * speed());
    _materialInstance->SetFloat(materialParameter(), valueCurve.Evaluate(t));
    if (t >= 1) {
        SetEnabled(false);
        if (std::shared_ptr<engine::Shader> shader = engine::Shader::Find(onAnimationCompleteShader()))
            _materialInstance->SetShader(std::move(shader));
    }
}

}  // namespace location
