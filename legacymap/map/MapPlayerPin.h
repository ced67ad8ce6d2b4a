#pragma once
#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace legacymap {

// The player's pin on the map: it follows a ground position at its own height unless it is moved
// by hand.
class MapPlayerPin : public core::ComponentSetup {
public:
    bool _useManualPosition = false;

    void WhenCreated() override;
    engine::Vector3 GetPosition() const;
    // Unless `_useManualPosition`: takes the x and z of `position`, keeps the pin's height.
    void SetPositon(const engine::Vector3& position);

private:
    engine::Ref<engine::Transform> _transform;
};

}  // namespace legacymap
