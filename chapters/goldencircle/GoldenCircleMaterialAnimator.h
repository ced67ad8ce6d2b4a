#pragma once
#include <string>

#include "location/ui/MaterialAnimator.h"

namespace chapters {

// Reveals the GoldenCircle set: its meshes fade in along "_YCutoff", then take the plain shader.
class GoldenCircleMaterialAnimator : public location::MaterialAnimator {
protected:
    std::string pathMeshRendererRoot() const override { return "O_GoldenCircle"; }
    std::string onAnimationCompleteShader() const override { return "Zarvo/SH_FresnelToon_NoCutoff"; }
    std::string materialParameter() const override { return "_YCutoff"; }
    float speed() const override { return 0.5f; }
    float fadeInDelay() const override { return 0.5f; }
};

}  // namespace chapters
