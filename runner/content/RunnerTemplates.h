#pragma once

namespace runner {

// Registers the runner's templates with the current engine: the track segment, the placeholder
// obstacle, the coin row, the life, the two power-up pick-ups, the speed lane, the guided run's
// markers, the pick-up and smash effects (which return themselves to their pool), and the
// scenery and villain templates.
void RegisterRunnerTemplates();

}  // namespace runner
