/*
 * Ties the glow's turning and its raw image to the fade: a show enables both before fading in, and
 * the end of a hide disables both, so a hidden glow costs no per-frame turn.
 */
#include "avatar/creator/AvatarTileGlowUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"

namespace avatar {

void AvatarTileGlowUI::Setup() {
    core::TweenFadeUI::Setup();
    SetEnabled(false);
}

void AvatarTileGlowUI::ShowTween(Callback callback) {
    SetEnabled(true);
    SetRawImageEnabled(true);
    core::TweenFadeUI::ShowTween(std::move(callback));
}

void AvatarTileGlowUI::HideGlow() {
    if (Enabled()) HideTween();
}

void AvatarTileGlowUI::HideTweenDone(Callback) {
    SetEnabled(false);
    SetRawImageEnabled(false);
}

void AvatarTileGlowUI::EachFrame() {
    engine::Transform* transform = GetTransform();
    if (!transform) return;
    engine::Vector3 euler = transform->LocalEulerAngles();
    // The angle comes from the total game time, not from added steps, so it does not depend on
    // frame rate: 4.5 s at 120 degrees per second gives 540, half a turn.
    euler.z = static_cast<float>(engine::Time::GameTime()) * _rotationSpeed;
    transform->SetLocalEulerAngles(euler);
}

void AvatarTileGlowUI::SetRawImageEnabled(bool enabled) {
    if (engine::SceneObject* object = GetSceneObject())
        if (auto* image = object->GetComponent<engine::RawImage>()) image->SetEnabled(enabled);
}

}  // namespace avatar
