#pragma once
#include <memory>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class Camera;
class Sequence;
}  // namespace engine

namespace legacymap {

// Moves the map camera's rig over the map, at once or in an eased glide, and tells its owner
// after every move. The rig is this component's own transform; the camera's field of view is the
// zoom.
class MapCameraManager : public core::ComponentSetup {
public:
    MapCameraManager() = default;
    MapCameraManager(const MapCameraManager& other);
    ~MapCameraManager() override;

    // Raised after every position change.
    engine::Delegate<void()> OnUpdatePosition;

    void Enable() override { ComponentSetup::Enable(); }
    void Disable() override { ComponentSetup::Disable(); }
    void Cleanup() override { ComponentSetup::Cleanup(); }
    void Setup() override { ComponentSetup::Setup(); }

    virtual engine::Ease _moveEase() const { return engine::Ease::OutExpo; }
    virtual float _moveDuration() const { return 1; }
    virtual float _moveDelay() const { return 0; }

    // Stops a running glide where it is and glides to the position; at the end `MoveTo` puts the
    // rig there once more, then `onComplete` runs when set.
    virtual void MoveToTween(const engine::Vector3& position, engine::Delegate<void()> onComplete = {});
    virtual void MoveToTweenSequence(const engine::Vector3& position);
    virtual void MoveToTweenDone(const engine::Vector3& position, const engine::Delegate<void()>& onComplete);
    virtual void MoveTo(const engine::Vector3& position);
    virtual void KillTween();
    virtual engine::Vector3 GetPosition() const;
    // Takes x and z; the rig keeps its height.
    virtual void SetPosition(const engine::Vector3& position);
    virtual void UpdatePosition();
    virtual engine::Quaternion GetRotation() const;
    virtual void SetRotation(const engine::Quaternion& rotation);
    virtual engine::Vector3 GetDirectionRight() const;
    virtual engine::Vector3 GetDirectionForward() const;
    virtual engine::Camera* GetCamera() const;
    virtual float GetZoom() const;
    virtual void SetZoom(float fieldOfView);

    void SetCamera(engine::Camera* camera);
    bool IsGliding() const;

protected:
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::Sequence> _tween;
};

}  // namespace legacymap
