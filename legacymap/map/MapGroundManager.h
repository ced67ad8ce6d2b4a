#pragma once
#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"

namespace legacymap {

// The ground plane that follows the map camera's rig: the target of screen-to-map picking, and
// the receiver of the pointer events that land on it, handed on with their screen positions.
class MapGroundManager : public core::ComponentSetup,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
public:
    engine::Delegate<void(engine::Vector2)> onPointerOver;
    engine::Delegate<void(engine::Vector2)> onPointerDown;
    engine::Delegate<void(engine::Vector2)> onPointerUp;
    engine::Delegate<void(engine::Vector2)> onDrag;

    void Enable() override { ComponentSetup::Enable(); }
    void Disable() override { ComponentSetup::Disable(); }
    void Setup() override { ComponentSetup::Setup(); }
    // Also takes the pointer-over step off the update manager.
    void Cleanup() override;

    // Moves the ground there, height included.
    void SetPosition(const engine::Vector3& position);
    engine::SceneObject* GetGround() const { return GetSceneObject(); }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    // Registered with the update manager while the pointer is over the ground.
    void PointerOverUpdate();
};

}  // namespace legacymap
