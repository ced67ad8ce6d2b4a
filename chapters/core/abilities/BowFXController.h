#pragma once
#include <memory>
#include <string>

#include "chapters/core/TransformAttachable.h"
#include "chapters/core/abilities/ArrowFXController.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class AudioSource;
class LineRenderer;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

namespace chapters {

// The bow in front of the camera: drawn while held, with a dotted trajectory of the shot; on
// release the string snaps back, the arrow flies and the string vibrates, and a new arrow is
// loaded half a second later.
class BowFXController : public TransformAttachable {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skin_Bow;
    float PullPhase = 0;
    float VibrationPhase = 0;
    float DrawDuration = 2.0f;
    float SnapBackDuration = 0.05f;
    float SnapBackWiggleDurationScale = 1.0f;
    float MinShootStrength = 0;
    float MaxShootStrength = 0;
    std::string template_Arrow;
    std::string template_Trajectory;
    engine::Ref<engine::Transform> transform_ArrowPosRelaxed;
    engine::Ref<engine::Transform> transform_ArrowPosPulled;
    ArrowFXController::TargetHit OnTargetHit;
    bool RespawnArrow = true;
    float MaxBowPullBlend = 1.0f;
    engine::Ref<engine::AudioSource> sfx_ReleaseArrow;

    bool DrawBow() const { return drawBow; }
    void SetDrawBow(bool draw) { drawBow = draw; }
    bool CanDrawBow() const { return PullPhase == 0 && VibrationPhase == 0; }
    bool CanExecute() const { return CanDrawBow() && transform_Arrow; }
    float DrawPhase() const { return drawBow ? PullPhase : 0; }
    engine::Transform* LoadedArrow() const { return transform_Arrow.Get(); }
    engine::LineRenderer* Trajectory() const { return line_Trajectory.Get(); }

    void LoadArrow();
    void SnapBack();
    // The line's points for the loaded arrow at the current pull: one second of flight at most.
    void UpdateTrajectory();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void EachFrame() override;

private:
    engine::Ref<engine::Transform> transform_Arrow;
    engine::Ref<engine::LineRenderer> line_Trajectory;
    std::shared_ptr<engine::Material> material_Trajectory;
    engine::Vector2 matScale_Trajectory;
    engine::Vector2 matOffset_Trajectory;
    bool pulling = false;
    engine::RoutineHandle SnapBackCR;
    int hittableLayerMask = 0;
    bool drawBow = false;

    engine::Routine SnapBackRoutine();
    engine::Routine LoadArrowLater();
};

}  // namespace chapters
