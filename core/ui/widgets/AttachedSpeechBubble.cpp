/*
 * Drives the bubble's scale, place and rotation from one phase value between 0 and 1. Showing it
 * only records the delay, the hide time and a pending sound, then enables the component; the
 * per-frame update does the rest. That update counts the delay down, moves the phase up or down,
 * applies the transform and disables the component once the phase is back at 0.
 */
#include "core/ui/widgets/AttachedSpeechBubble.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace core {

AttachedSpeechBubble::AttachedSpeechBubble(const AttachedSpeechBubble& other) = default;

// Looks up only the references that are still empty, so it can be called repeatedly; showing calls
// it too and does not depend on the start-up having run.
void AttachedSpeechBubble::FindParts() {
    if (!aSrc) aSrc = GetComponent<engine::AudioSource>();
    engine::Transform* t = GetTransform();
    if (!bubble && t && t->ChildCount() > 0) bubble = dynamic_cast<engine::RectTransform*>(t->GetChild(0));
    if (!textMesh) textMesh = GetComponentInChildren<engine::Text>(true);
}

void AttachedSpeechBubble::WhenStarted() {
    v3Zero = engine::Vector3::Zero();
    // The authored scale must be read before the object is shrunk to zero below, because it is the
    // base of every later full size.
    v3One = GetTransform()->LocalScale();
    FindParts();
    GetTransform()->SetLocalScale(v3Zero);
}

void AttachedSpeechBubble::ShowText(const std::string& text, float showDelay, float duration,
                                    float showScale) {
    FindParts();
    // The text goes in before the timed overload runs, since that one measures the label's
    // preferred height.
    if (engine::Text* label = textMesh.Get()) label->SetText(text);
    ShowText(showDelay, duration, showScale);
}

void AttachedSpeechBubble::ShowText(float showDelay, float duration, float showScale) {
    FindParts();
    delay = showDelay;
    scale = showScale;
    audioIsDirty = true;
    // The delay is included because the hide time is absolute: at game time 10 with delay 1 and
    // duration 5 it is 16.
    timeToHide = engine::Time::GameTime() + duration + showDelay;
    SetEnabled(true);
    if (AutoSize) {
        engine::RectTransform* rect = bubble.Get();
        engine::Text* label = textMesh.Get();
        if (rect && label)
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            label->PreferredHeight() + YPadding);
    }
}

std::string AttachedSpeechBubble::Text() const {
    engine::Text* label = textMesh.Get();
    if (!label) label = GetComponentInChildren<engine::Text>(true);
    return label ? label->GetText() : std::string();
}

void AttachedSpeechBubble::Hide() {
    // The update compares with a strict less-than, so the phase falls from the next update on,
    // unless the bubble is forced on or still in its delay.
    timeToHide = engine::Time::GameTime();
}

float AttachedSpeechBubble::DollyWidth(const engine::Camera& camera) const {
    engine::Transform* cam = camera.GetTransform();
    engine::Transform* target = AttachTarget ? AttachTarget.Get() : GetTransform();
    // Depth along the camera's forward axis, not the straight-line distance.
    float dist = engine::Vector3::Dot(cam->Forward(), target->Position() - cam->Position());
    // Dividing by 360 both halves the angle and converts it to radians: a 60 degree field of view
    // at depth 10 gives 2 * 10 * tan(30°), about 11.5.
    return 2.0f * dist * std::tan(camera.FieldOfView() * engine::Mathf::PI / 360.0f);
}

void AttachedSpeechBubble::EachFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    float dt = engine::Time::DeltaTime();
    if (delay > 0) {
        delay -= dt;
        if (delay < 0) {
            // The overshoot comes off the show, so it still ends at its time.
            timeToHide += delay;
            delay = 0;
        }
        return;
    }
    if (engine::Time::GameTime() < timeToHide || _forceOn) {
        // Two phase units per second make a full grow or shrink last 0.5 s.
        phase = engine::Mathf::Min(1.0f, phase + 2 * dt);
        // Plays once per show, on the first growing frame after the delay.
        if (audioIsDirty) {
            audioIsDirty = false;
            if (engine::AudioSource* sound = aSrc.Get()) sound->Play();
        }
    } else {
        phase = engine::Mathf::Max(0.0f, phase - 2 * dt);
    }

    engine::Transform* t = GetTransform();
    engine::Transform* target = AttachTarget.Get();
    engine::Vector3 targetScale = target ? target->LossyScale() : engine::Vector3::One();
    float d = _dollyZoomOn ? _dollyWidth * DollyWidth(*camera) : 1.0f;
    engine::Vector3 full = engine::Vector3::Scale(v3One, targetScale) * scale * d;
    // The curve eases out as the bubble grows: phase 0.5 already gives 0.75 of the full scale.
    t->SetLocalScale(engine::Vector3::LerpUnclamped(v3Zero, full, 2 * phase - phase * phase));
    engine::Transform* cam = camera->GetTransform();
    if (target) t->SetPosition(target->Position() + cam->TransformDirection(PivotOffset));
    t->SetRotation(cam->Rotation());
    // The exact comparison works because the shrinking branch clamps the phase to 0.
    if (phase == 0) SetEnabled(false);
}

}  // namespace core
