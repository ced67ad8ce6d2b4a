#pragma once
#include "engine/core/Component.h"

namespace location {

// Pinch scaling of the object it sits on, within [minScale, maxScale] times its scale at `Setup`.
class ARScaler : public engine::Component {
public:
    float minScale = 0.5f;
    float maxScale = 2;

    void Setup();

protected:
    void EachFrame() override;

private:
    float _initialScale = 1;
    float _currentScale = 1;
    float _initialDistance = 0;
};

}  // namespace location
