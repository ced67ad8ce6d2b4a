/*
 * Chooses where a theme's environment record comes from. The AR toggle is read on each lookup, so
 * a change takes effect at the next call; with it off, the local list is searched first and the
 * framework's list serves as the fallback.
 */
#include "runner/data/DashvaleDataManager.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace runner {

namespace {
bool ARToggleOn() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    // Absent means on, as the preference reads.
    return data ? data->GetARToggle() : true;
}
}  // namespace

std::shared_ptr<session::DataEnvironment> DashvaleDataManager::GetEnvironmentData(
    const std::optional<std::string>& typeAsString) {
    if (ARToggleOn()) return session::GameDataManager::GetEnvironmentData(typeAsString);
    // The list itself and its entries may be null. Both sides of the comparison are optional, so
    // an absent type matches only an entry that has no type either.
    if (_localEnvironmentsNonAR)
        for (const auto& environment : *_localEnvironmentsNonAR)
            if (environment && environment->TypeAsString() == typeAsString) return environment;
    engine::Debug::LogWarning("Couldn't find non AR environment of type: " + typeAsString.value_or(std::string()) +
                              ". Returning a random one to avoid potential crashes.");
    const auto& environments = _environments();
    // Callers have to handle null: with AR off it means that neither list had anything to give.
    if (environments.empty()) return nullptr;
    // Kept as the game has it: the last entry is never picked (one entry is picked anyway).
    const int count = static_cast<int>(environments.size());
    const int pick = count == 1 ? 0 : engine::Engine::Current().GetRandom().Range(0, count - 1);
    return environments[static_cast<size_t>(pick)];
}

std::shared_ptr<session::DataEnvironment> DashvaleDataManager::GetCurrentCollectibleEnvironmentData() {
    return session::GameDataManager::GetCurrentCollectibleEnvironmentData();
}

std::shared_ptr<DashvaleEnvironmentData> DashvaleDataManager::GetCurrentThemeEnvironmentData() {
    // Gives null both when there is no current environment and when the record is of another
    // class.
    return std::dynamic_pointer_cast<DashvaleEnvironmentData>(GetCurrentCollectibleEnvironmentData());
}

}  // namespace runner
