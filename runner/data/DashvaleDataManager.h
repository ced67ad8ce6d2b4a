#pragma once
#include <memory>
#include <optional>
#include <string>

#include "session/data/GameDataManager.h"
#include "session/data/ListDataEnvironment.h"

namespace runner {

class DashvaleEnvironmentData;
class DashvaleGameplayData;

// The runner's content data: the framework's lists, the themes' environments for play without AR,
// and the gameplay data the themes' controllers run on.
class DashvaleDataManager : public session::GameDataManager {
public:
    std::shared_ptr<session::ListDataEnvironment> _localEnvironmentsNonAR;
    // The resolved tuning of every run, loaded with the game's content.
    std::shared_ptr<DashvaleGameplayData> GameplayData;

    // With the AR toggle on, the framework's lookup; otherwise the non-AR list, falling back to
    // an entry of the framework's list that is never its last.
    std::shared_ptr<session::DataEnvironment> GetEnvironmentData(const std::optional<std::string>& typeAsString) override;
    std::shared_ptr<session::DataEnvironment> GetCurrentCollectibleEnvironmentData() override;
    // The selected theme's environment as the runner's record; none when none is selected.
    std::shared_ptr<DashvaleEnvironmentData> GetCurrentThemeEnvironmentData();

protected:
    std::string _tutorialPindropPreferencesKey() const override { return "DashvalePindropTutorial"; }
};

}  // namespace runner
