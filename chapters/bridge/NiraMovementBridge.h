#pragma once
#include "chapters/core/NiraMovement.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace chapters {

// The heroine's driver on the bridge: one second after being asked it selects the point near the
// bridge tip she walks to; a newer request replaces a pending one.
class NiraMovementBridge : public NiraMovement {
public:
    static constexpr float FIND_NEXT_TARGET_DELAY = 1;

    void MoveToBridgeTip(engine::Vector3 position, engine::Transform* nira);
    void StopMoveToBridgeTip();
    bool IsSelectionPending() const { return static_cast<bool>(crMoveToBridgeTip); }

    void Cleanup() override { StopMoveToBridgeTip(); }

private:
    engine::Routine MoveToBridgeTipRoutine(engine::Vector3 position, engine::Ref<engine::Transform> nira);

    engine::RoutineHandle crMoveToBridgeTip;
};

}  // namespace chapters
