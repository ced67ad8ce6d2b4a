#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace location {

// A scene prop: an air-conditioning unit at a random whole-degree yaw whose fan spins at 200° per
// second.
class AcUnitController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FanObj;

protected:
    void WhenStarted() override;
    void EachFrame() override;
};

}  // namespace location
