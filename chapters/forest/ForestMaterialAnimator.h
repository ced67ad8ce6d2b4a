#pragma once
#include <string>

#include "location/ui/MaterialAnimator.h"

namespace chapters {

// Reveals the forest model by its cut-off height, then leaves it with the shader without cut-off.
class ForestMaterialAnimator : public location::MaterialAnimator {
protected:
    std::string pathMeshRendererRoot() const override { return "O_Forest"; }
    std::string onAnimationCompleteShader() const override { return "Zarvo/SH_FresnelToon_NoCutoff"; }
    std::string materialParameter() const override { return "_YCutoff"; }
    float speed() const override { return 0.5f; }
    float fadeInDelay() const override { return 0.5f; }
};

}  // namespace chapters
