#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/hud/DashvaleUIController.h"

namespace app::testscenes {

// The display double of "DashvaleTest": it presses start on its own once a run is prepared,
// counts the countdown down on game time and dismisses the levels-group screen at once.
class DashvaleTestDisplay : public runner::DashvaleUIController {
public:
    void ResetValues(int lives, int level, bool isPreview) override;
    void StartCountdown(int steps) override;
    void StopCountdown() override;
    void ShowLevelsGroupCompletedUI() override;

private:
    engine::Routine PressStart();
    engine::Routine Countdown(int steps);
    engine::Routine DismissLevelsGroup();

    engine::RoutineHandle _start, _countdown;
};

// "DashvaleTest": one run of the runner built from the "Dashvale" content of the content host
// (gameplay data, segment grids, power-ups, the theme) on the runner's templates, with the
// display double above, the guided first run's overlay and a camera behind the player. The run
// is the selected runner's, for the signed-in player; its summary is logged when it stops.
class DashvaleTestScene : public engine::Component {
public:
    static constexpr const char* SceneName = "DashvaleTest";
    static constexpr const char* GameId = "7deec36f-b826-40e7-a258-45e3171987d8";
    static constexpr const char* ThemeId = "94feb90f-d06b-4d21-8072-214587506cb6";
    static constexpr const char* EnvironmentKey = "Dashvale/Environments/RickshawRun";
    static void Register();

    engine::Ref<runner::DashvaleGameController> game;
    engine::Ref<engine::Transform> screen;

protected:
    void WhenStarted() override;

private:
    engine::Routine Load();
    // Builds the run's objects over the loaded data and prepares the run.
    void Begin(const std::shared_ptr<runner::DashvaleGameplayData>& data,
               const std::shared_ptr<runner::DashvaleEnvironmentData>& theme);
    void DoGameStopped(const runner::DashvaleGameController::GameSummaryParameters& summary);
};

}  // namespace app::testscenes
