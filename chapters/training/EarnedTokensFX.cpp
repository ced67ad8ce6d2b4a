/*
 * Plays a one-time icon animation: Show records the start time, up direction, colour and main
 * camera, and each late frame then derives position, alpha and rotation from the age until the
 * object is destroyed.
 */
#include "chapters/training/EarnedTokensFX.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace chapters {

void EarnedTokensFX::Show(std::shared_ptr<engine::Texture> texture) {
    GetSceneObject()->SetActive(true);
    engine::Camera* camera = engine::Camera::Main();
    _camTrans = camera ? camera->GetTransform() : nullptr;
    // Up in the frame its local position is given in, so it rises straight up whatever its parent's
    // turn.
    engine::Transform* parent = GetTransform()->Parent();
    vUp = parent ? parent->InverseTransformDirection(engine::Vector3::Up()) : engine::Vector3::Up();
    _material = _renderer ? _renderer->GetMaterial() : nullptr;
    if (_material) {
        _material->SetMainTexture(std::move(texture));
        _color = _material->GetColor();
    }
    _timeBirth = engine::Engine::Current().GameTime();
    _shown = true;
}

void EarnedTokensFX::EachLateFrame() {
    // Before Show there is no birth time to count from.
    if (!_shown) return;
    const float age = static_cast<float>(engine::Engine::Current().GameTime() - _timeBirth);
    // Counted from the parent's origin, so an earlier local position is replaced: at age 0.5 the
    // icon is 0.25 up.
    GetTransform()->SetLocalPosition(vUp * (age / _maximumAge) * _floatDistance);
    if (_material) {
        engine::Color color = _color;
        // Stays at 1 for the first second, then falls: at age 1.5 it is 0.5.
        color.a = engine::Mathf::Clamp01(2 - age);
        _material->SetColor(color);
    }
    if (_camTrans) GetTransform()->SetRotation(_camTrans->Rotation());
    if (age > _maximumAge) engine::Destroy(GetSceneObject());
}

}  // namespace chapters
