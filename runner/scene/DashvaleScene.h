#pragma once

namespace engine {
class Transform;
}

namespace runner {

class DashvaleGameplayData;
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
    // What a run shows of the world under `parent` (the player's space): the camera behind the
    // player and the road under the lanes of `data` (3 lanes of 1 m without it).
    static void BuildRunView(engine::Transform* parent, const DashvaleGameplayData* data);
};

}  // namespace runner
