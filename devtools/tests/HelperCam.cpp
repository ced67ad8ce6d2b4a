/*
 * Moves and turns its scene object from keyboard and mouse once per frame. Keys are summed into
 * one direction, scaled by speed and frame time; turning runs first, so the move follows the new
 * heading. The drag carries over between frames in vLastMousePos.
 */
#include "devtools/tests/HelperCam.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace devtools {

float HelperCam::ClampedAngle(float angle, float min, float max) {
    // fmod is the repeated step done at once (and ends for huge values); infinities clamp.
    if (std::isfinite(angle)) {
        // fmod keeps the sign and leaves less than one turn, so one correction is enough: 710
        // becomes 350, then -10.
        angle = std::fmod(angle, 360.0f);
        if (angle < -180) angle += 360;
        if (angle > 180) angle -= 360;
    }
    return engine::Mathf::Clamp(angle, min, max);
}

void HelperCam::EachFrame() {
    using engine::Input;
    using engine::KeyCode;
    engine::Vector3 move;
    if (Input::GetKey(KeyCode::W)) move.z += 1;
    if (Input::GetKey(KeyCode::S)) move.z -= 1;
    if (Input::GetKey(KeyCode::A)) move.x -= 1;
    if (Input::GetKey(KeyCode::D)) move.x += 1;
    if (Input::GetKey(KeyCode::Q)) move.y -= 1;
    if (Input::GetKey(KeyCode::E)) move.y += 1;

    engine::Transform* t = GetSceneObject()->GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (Input::GetMouseButtonDown(1)) {
        // The press frame only stores the position, so the first drag step is not measured from an
        // old one.
        vLastMousePos = Input::MousePosition();
    } else if (Input::GetMouseButton(1)) {
        const engine::Vector3 mouse = Input::MousePosition();
        const engine::Vector3 d = mouse - vLastMousePos;
        vLastMousePos = mouse;
        engine::Vector3 euler = t->LocalEulerAngles();
        euler.y += d.x * 4.8f * dt;
        euler.x = ClampedAngle(euler.x + d.y * -2.7f * dt, -89.9f, 89.9f);
        t->SetLocalEulerAngles(euler);
    }
    t->Translate(move * speed * dt, engine::Space::Self);
}

}  // namespace devtools
