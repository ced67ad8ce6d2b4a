/*
 * Holds the tuning curves, target list and phase values of a camera overlay that other code
 * drives. The owner calls Setup, attaches it to a transform, opens it with ActivateFor and listens
 * on OnInteractableSeen for what was found. Candidates come in through RegisterTarget, and
 * ProcessClosestTarget works through them in windows rather than all at once. The component's
 * enabled flag doubles as the open state, so enabling or disabling it by other means also changes
 * what CanExecute answers.
 */
#pragma once
#include <memory>
#include <vector>

#include "chapters/core/TransformAttachable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine
namespace location {
class IInteractable;
}

namespace chapters {

class ILensForestFX;
class ILensHerb;

// The magnifying-glass overlay in front of the camera: while open it scans its registered targets
// a few per frame and makes the best aligned one its current target, which is "seen".
class LensFXController : public TransformAttachable {
public:
    engine::Ref<engine::Camera> _cam;
    float _dotThreshold = 0.9f;
    // With 3 per frame, a pass over 7 targets takes at least three frames, so a larger value finds
    // a target sooner at a higher cost per frame.
    int _maxTargetsCheckedPerFrame = 3;
    engine::Ref<ILensForestFX> ForestFX;
    engine::Delegate<void(location::IInteractable*)> OnInteractableSeen;
    engine::Ref<engine::Transform> trans_Frame;
    engine::Ref<engine::Transform> trans_Flare;
    float Speed = 1.0f;
    engine::AnimationCurve RevealAlpha;
    engine::AnimationCurve RevealScale;
    engine::AnimationCurve RevealRotation;
    engine::AnimationCurve RevealFlareAlpha;
    engine::AnimationCurve RevealFlareRotation;
    engine::AnimationCurve FocusCurve;

    bool AlreadyAttached() const { return _alreadyAttached; }
    float ShowPhase() const { return fShowPhase; }
    float FocusPhase() const { return fFocusPhase; }
    // Stored as given, without clamping, so the caller keeps the value in the range the curves
    // expect.
    void SetFocusPhase(float phase) { fFocusPhase = phase; }
    float ShowDir() const { return fShowDir; }
    // Null while no target is current, so callers test the result before using it.
    engine::Transform* CurrentTarget() const { return _current.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& Targets() const { return _targets; }
    float OriginalScale() const { return fOriginalScale; }

    void Setup();
    void ActivateFor(float duration);
    void Deactivate();
    void RegisterTarget(engine::Transform* target);
    void UnregisterTarget(engine::Transform* target);
    // An open lens refuses a second activation, because it is ready only while the component is
    // disabled.
    bool CanExecute() const { return !Enabled(); }
    void SetVisibility(bool visible);
    void AttachToNewParent(engine::Transform* cameraTransform) override;
    void ShowTapPromptOnHerbs();
    void HideTapPromptOnHerbs();
    void SeedEnteredCauldron();
    // The scan of one frame over the next window of at most `max` targets.
    void ProcessClosestTarget(int max);

protected:
    void EachFrame() override;

private:
    std::vector<engine::Ref<engine::Transform>> _targets;
    engine::Ref<ILensHerb> _curHerb;
    engine::Ref<engine::Transform> _current;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::shared_ptr<engine::Material> matLens;
    std::shared_ptr<engine::Material> matFlare;
    engine::Color cLensColor;
    engine::Color cOuterGlow;
    float fShowPhase = 0;
    float fFocusPhase = 0;
    float fOriginalScale = 1;
    bool _alreadyAttached = false;
    int _processFromIndex = 0;
    int nCurCauldronState = 0;
    float fShowDir = 1;
    engine::RoutineHandle _closeAfter;

    void SetCurTarget(engine::Transform* target);
    void ApplyLensPhases();
    void HideAll();
    engine::Routine CloseAfter(float duration);
};

}  // namespace chapters
