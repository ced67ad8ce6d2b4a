/*
 * Switches the device compass on and off with the component and eases the pin's local rotation
 * about y towards true heading.
 */
#include "legacymap/map/PlayerPinCompass.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Compass.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

namespace legacymap {

void PlayerPinCompass::WhenEnabled() {
    engine::Input::GetCompass().SetEnabled(true);
}

void PlayerPinCompass::WhenDisabled() {
    engine::Input::GetCompass().SetEnabled(false);
}

void PlayerPinCompass::EachFrame() {
    engine::Transform* t = GetTransform();
    const engine::Quaternion heading =
        engine::Quaternion::Euler(0, engine::Input::GetCompass().TrueHeading(), 0);
    // Each frame covers a DeltaTime share of the remaining turn: with 90 degrees left and a 0.02 s
    // frame it turns 1.8 degrees.
    t->SetLocalRotation(engine::Quaternion::Slerp(t->LocalRotation(), heading, engine::Time::DeltaTime()));
}

}  // namespace legacymap
