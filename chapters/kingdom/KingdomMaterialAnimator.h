#pragma once
#include <string>

#include "chapters/goldencircle/GoldenCircleMaterialAnimator.h"

namespace chapters {

// Reveals the Kingdom set as GoldenCircle's is revealed, from its own root.
class KingdomMaterialAnimator : public GoldenCircleMaterialAnimator {
protected:
    std::string pathMeshRendererRoot() const override { return "O_Kingdom_Short"; }
};

}  // namespace chapters
