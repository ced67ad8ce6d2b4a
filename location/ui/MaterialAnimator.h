#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace location {

// A one-shot material animation: every mesh renderer under one child whose material has the
// animated float property shares one new material instance, whose property follows `valueCurve`
// until its time reaches 1; then the instance takes the finishing shader. Each chapter's animator
// names the child, the property, the shaders and the timing.
class MaterialAnimator : public engine::Component {
public:
    engine::AnimationCurve valueCurve;

    // From the start (the curve's first value at once), or on from where it stood.
    void StartAnimation(bool fromBeginning);

    const std::shared_ptr<engine::Material>& MaterialInstance() const { return _materialInstance; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& MeshRenderers() const { return _meshRenderers; }

    void WhenStarted() override;
    void EachFrame() override;

protected:
    virtual std::string pathMeshRendererRoot() const = 0;
    virtual std::string onAnimationCompleteShader() const = 0;
    virtual std::string materialParameter() const = 0;
    virtual float speed() const = 0;
    virtual float fadeInDelay() const = 0;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    std::shared_ptr<engine::Material> _materialInstance;
    float fStartTime = 0;
};

}  // namespace location
