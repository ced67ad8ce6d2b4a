/*
 * Fills in the panel's texts, fades it in and out, and turns the arrow by the angles between the
 * camera's view and the direction to the target. The component's enabled state gates that
 * per-frame work: Show enables it only when there is a target, and Hide disables it.
 */
#include "chapters/core/NiraLevelTutorialPanel.h"

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace chapters {

void NiraLevelTutorialPanel::Init(engine::Transform* camera, engine::Transform* trackingTarget,
                                  const std::string& title, const std::string& instruction) {
    _worldCam = camera;
    _trackingTarget = trackingTarget;
    Init(title, instruction);
}

void NiraLevelTutorialPanel::Init(const std::string& title, const std::string& instruction) {
    if (text_Title) text_Title->SetText(title);
    if (text_Instruction) text_Instruction->SetText(instruction);
    if (!text_Title) return;
    engine::Transform* parent = text_Title->GetTransform()->Parent();
    auto* rect = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
    if (!rect) return;
    if (auto* fitter = rect->GetSceneObject()->GetComponent<engine::ContentSizeFitter>()) {
        fitter->SetEnabled(true);
        // The rebuild runs at once, after both texts are set and the fitter is on, so the parent
        // takes its new size now and not at a later layout pass.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void NiraLevelTutorialPanel::Show() {
    if (fader) fader->FadeIn(0.5f, 1, true);
    // Without a target the panel still fades in, but no frame updates run.
    SetEnabled(static_cast<bool>(_trackingTarget));
}

void NiraLevelTutorialPanel::Hide() {
    if (fader) fader->FadeOut(0.5f, 0);
    SetEnabled(false);
}

void NiraLevelTutorialPanel::EachFrame() {
    // If a reference is lost while the panel is shown, the arrow keeps its last angles.
    if (!_trackingTarget || !_worldCam || !transform_Arrow) return;
    // Both rotations below use the same up vector, so their angles can be compared axis by axis.
    const engine::Vector3 up = _worldCam->Up();
    const engine::Vector3 towards =
        engine::Quaternion::LookRotation(_trackingTarget->Position() - _worldCam->Position(), up).EulerAngles();
    const engine::Vector3 view = engine::Quaternion::LookRotation(_worldCam->Forward(), up).EulerAngles();
    // Takes the short way round the circle: a view at 350 degrees and a target at 10 give 20,
    // where plain subtraction would give -340.
    vDiff = {engine::Mathf::DeltaAngle(view.x, towards.x), engine::Mathf::DeltaAngle(view.y, towards.y),
             engine::Mathf::DeltaAngle(view.z, towards.z)};
    transform_Arrow->SetLocalEulerAngles(vDiff);
}

}  // namespace chapters
