#pragma once

namespace engine {
class Transform;
}

namespace runner {

class DashvaleUIController;

// The runner's build scene "Dashvale" and the templates it spawns: the theme ("DashvaleTheme",
// the run's controller, track and collectible object), the runner player ("DashvalePlayer") and
// the levels-group screen ("DashvaleLevelsGroupCompleted"), with the runner's content types and
// the track, scenery and villain templates. Leaves a scene name already registered alone.
struct DashvaleScene {
    static constexpr const char* ThemeTemplate = "DashvaleTheme";
    static constexpr const char* PlayerTemplate = "DashvalePlayer";
    static constexpr const char* LevelsGroupTemplate = "DashvaleLevelsGroupCompleted";

    static void Register();
    // The content types and templates alone (the tests-only scenes use them).
    static void RegisterTemplates();
    // The run's display (points, lives, level, countdown, combo, banners and the guided run's
    // steps) under `parent`.
    static DashvaleUIController* BuildDisplay(engine::Transform* parent);
};

}  // namespace runner
