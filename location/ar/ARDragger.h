#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class Transform;
}

namespace location {

// Moves its target with the first touch (on the session origin, with the origin's camera): a
// press starts the drag, moves follow the finger at the press's depth, a release ends it.
class ARDragger : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    // Only a press on the target's own collider starts a drag.
    bool requireRaycastHit = false;

    void SetCamera(engine::Camera* camera) { _camera = camera; }
    bool IsDragging() const { return _dragging; }

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    engine::Vector3 WorldPointAt(engine::Vector2 screenPosition) const;

    engine::Ref<engine::Camera> _camera;
    bool _dragging = false;
    engine::Vector3 _offset;
    float _distance = 0;
};

}  // namespace location
