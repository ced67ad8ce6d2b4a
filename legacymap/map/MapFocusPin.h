#pragma once
#include "core/ComponentSetup.h"
#include "engine/math/Vector3.h"

namespace legacymap {

// The marker of a chosen point on the ground: it moves over the map at its own height.
class MapFocusPin : public core::ComponentSetup {
public:
    void Cleanup() override { ComponentSetup::Cleanup(); }
    void Setup() override { ComponentSetup::Setup(); }
    virtual engine::Vector3 GetPosition() const;
    // Takes the x and z of `position`, keeps the pin's height.
    virtual void SetPositon(const engine::Vector3& position);
    void Show();
    void Hide();
};

}  // namespace legacymap
