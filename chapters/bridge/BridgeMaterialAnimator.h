#pragma once
#include <string>

#include "location/ui/MaterialAnimator.h"

namespace chapters {

// Reveals the bridge model by its cut-off height, then leaves it with the shader without cut-off.
class BridgeMaterialAnimator : public location::MaterialAnimator {
protected:
    std::string pathMeshRendererRoot() const override { return "O_Bridge"; }
    std::string onAnimationCompleteShader() const override { return "Zarvo/SH_FresnelToon_NoCutoff"; }
    std::string materialParameter() const override { return "_YCutoff"; }
    float speed() const override { return 0.5f; }
    float fadeInDelay() const override { return 0.5f; }
};

}  // namespace chapters
