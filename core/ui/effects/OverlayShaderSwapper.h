#pragma once
#include "engine/core/Component.h"

namespace core {

// When it starts, draws every mesh renderer among its children over everything: each material
// takes the shader named like its own plus "Overlay" when one is registered, and render queue
// 4001 in every case.
class OverlayShaderSwapper : public engine::Component {
public:
    static constexpr int OverlayRenderQueue = 4001;

    void WhenStarted() override;
};

}  // namespace core
