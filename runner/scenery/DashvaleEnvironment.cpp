/*
 * Places the selected theme's scenery for a play and hands its data to the spawner and the
 * day-night cycle found inside it. InstantiateEnvironment finds the cycle and keeps a reference to
 * it; StartGame and StopGame act through that reference, so they do nothing before placement,
 * after DestroyEnvironment, or when the template has no cycle.
 */
#include "runner/scenery/DashvaleEnvironment.h"

#include "core/IAppDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "session/data/GameDataManager.h"

namespace runner {

std::shared_ptr<DashvaleEnvironmentData> DashvaleEnvironment::CurrentEnvironmentData() const {
    // The runner's data manager answers the selected theme's environment as the runner's record;
    // anything else is a set-up fault, and the run then starts without scenery.
    auto* manager = dynamic_cast<session::GameDataManager*>(GameDataManager);
    if (!manager) {
        engine::Debug::LogError("DashvaleEnvironment: the game data manager is not the runner's; no environment is placed");
        return nullptr;
    }
    // The cast gives null both for missing data and for data of another type, so one message
    // covers both cases.
    auto data = std::dynamic_pointer_cast<DashvaleEnvironmentData>(manager->GetCurrentCollectibleEnvironmentData());
    if (!data)
        engine::Debug::LogError("DashvaleEnvironment: no runner environment data for the selected theme; no environment is placed");
    return data;
}

void DashvaleEnvironment::InstantiateEnvironment() {
    session::GameEnvironment::InstantiateEnvironment();
    std::shared_ptr<DashvaleEnvironmentData> data = CurrentEnvironmentData();
    if (!data) return;
    engine::Transform* root = Root3d.Get();
    engine::SceneObject* instance = engine::InstantiateTemplate(data->Template, root);
    if (!instance) {
        engine::Debug::LogError("DashvaleEnvironment: the theme's template \"" + data->Template +
                                "\" does not exist; no environment is placed");
        return;
    }
    engine::Transform* t = instance->GetTransform();
    // The template's own height is read before the world position overwrites it. It is added to
    // the root's: with the root at y = 2 and the template at 0.5, the scenery stands at 2.5, while
    // its own x and z give way to the root's.
    const float ownY = t->LocalPosition().y;
    if (root) {
        engine::Vector3 p = root->Position();
        p.y += ownY;
        t->SetPosition(p);
        t->SetRotation(root->Rotation());
    }
    instance->SetName(instance->Name() + " - " + data->Name());
    _environmentObject = instance;

    if (auto* spawner = instance->GetComponentInChildren<EnvironmentSpawner>(true)) {
        // The spawner gets its theme data before it is asked to place anything.
        spawner->Init(*data);
        spawner->PlaceBehindPlayer();
    }
    if (auto* cycle = instance->GetComponentInChildren<DayNightCycle>(true)) {
        _dayNightCycle = cycle;
        cycle->Init(*data);
    }
}

void DashvaleEnvironment::ApplyEnvironmentSkybox() {
    std::shared_ptr<DashvaleEnvironmentData> data = CurrentEnvironmentData();
    if (!data) return;
    // In AR the sky is left alone; without an app data manager the theme's sky is applied.
    if (AppDataManager && AppDataManager->IsArAllowed()) return;
    ApplySkybox(DashvaleEnvironmentData::MaterialOf(data->OriginalSkyboxMaterial));
}

void DashvaleEnvironment::DestroyEnvironment() {
    session::GameEnvironment::DestroyEnvironment();
    // Clearing the reference turns later StartGame and StopGame calls into no-ops.
    _dayNightCycle = nullptr;
}

void DashvaleEnvironment::StartGame() {
    if (DayNightCycle* cycle = _dayNightCycle.Get()) cycle->StartCycle();
}

void DashvaleEnvironment::StopGame() {
    if (DayNightCycle* cycle = _dayNightCycle.Get()) cycle->StopCycle();
}

}  // namespace runner
