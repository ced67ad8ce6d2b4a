/*
 * An object entering the trigger volume is judged by the TrackObject on it or above it, and a
 * match starts a routine that moves it toward the player once a frame. Each pulled object has its
 * own routine, so pulls run side by side and share only the player's transform, the offset and the
 * step.
 */
#include "runner/powerups/CoinMagnet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "runner/track/TrackObject.h"

namespace runner {

void CoinMagnet::Toggle(bool on) {
    GetSceneObject()->SetActive(on);
    if (engine::SceneObject* p = _particles.Get()) p->SetActive(on);
}

bool CoinMagnet::IsMagnetTarget(const TrackObject* trackObject) {
    if (!trackObject) return false;
    using K = TrackObject::TrackObjectType;
    switch (trackObject->Type) {
        case K::Coin:
        case K::Life:
        case K::PowerupSuperSpeed:
        case K::PowerupCoinMagnet: return true;
        default: return false;
    }
}

void CoinMagnet::WhenTriggerEntered(engine::Collider& other) {
    if (IsMagnetTarget(other.GetComponentInParent<TrackObject>())) MoveTowards(other.GetSceneObject());
}

void CoinMagnet::MoveTowards(engine::SceneObject* pulled) {
    if (pulled) StartRoutine(Pull(pulled));
}

engine::Routine CoinMagnet::Pull(engine::Ref<engine::SceneObject> pulled) {
    while (true) {
        // Looked up again each frame, because the object may be destroyed or switched off while
        // the routine sleeps.
        engine::SceneObject* o = pulled.Get();
        if (!o || !o->ActiveInHierarchy()) co_return;
        if (engine::Transform* player = _player.Get()) {
            engine::Transform* t = o->GetTransform();
            // With a step of 1, an object 3 units from a standing player arrives in three frames.
            t->SetPosition(engine::Vector3::MoveTowards(t->Position(), player->Position() + _offset, _attractSpeed));
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace runner
