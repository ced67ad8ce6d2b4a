#pragma once

namespace runner {

// Registers the scenery and villain templates with the current engine: the environment with its
// scenery spawner, day-night cycle and detection volume, the scenery segment and pieces, the
// rickshaw villain and its projectile.
void RegisterSceneryAndVillainTemplates();

}  // namespace runner
