#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace runner {

class TrackObject;

// Base of the power-up effects on the player: knows the player's transform.
class DashvalePowerup : public engine::Component {
public:
    void Init(engine::Transform* player) { _player = player; }

protected:
    engine::Ref<engine::Transform> _player;
};

// Pulls coins, lives and power-up pick-ups that enter its trigger volume toward the player, by at
// most `_attractSpeed` units a frame, whatever the frame time. Its object (the volume, with a body
// of its own so its contacts stay its own) is active only while the magnet is on.
class CoinMagnet : public DashvalePowerup {
public:
    engine::Ref<engine::SceneObject> _particles;
    float _attractSpeed = 1;
    engine::Vector3 _offset;

    // The magnet's object and particles on or off; off stops every pull.
    void Toggle(bool on);
    static bool IsMagnetTarget(const TrackObject* trackObject);
    void MoveTowards(engine::SceneObject* pulled);

    void WhenTriggerEntered(engine::Collider& other) override;

private:
    engine::Routine Pull(engine::Ref<engine::SceneObject> pulled);
};

}  // namespace runner
