/*
 * Writes a name to the 3D text and turns the label with `FaceTransform`. Text and state are tied
 * one way: `CheckLabelText` disables an empty label but does not enable one whose text returns.
 */
#include "legacymap/map/MapLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel3D.h"

namespace legacymap {

void MapLabel::Enable() {
    ComponentSetup::Enable();
    CheckLabelText();
}

void MapLabel::SetText(const std::string& text) {
    GetSceneObject()->SetName("Label - " + text);
    if (_text) _text->SetText(text);
    CheckLabelText();
}

void MapLabel::CheckLabelText() {
    // A missing text element reads as empty, so it disables the label too.
    if (GetText().empty()) Disable();
}

std::string MapLabel::GetText() const { return _text ? _text->GetText() : std::string(); }

void MapLabel::RotateToFace() {
    if (!FaceTransform) return;
    const engine::Vector3 angles = FaceTransform->EulerAngles();
    GetTransform()->SetRotation(engine::Quaternion::Euler(angles.x, angles.y, 0));
}

}  // namespace legacymap
