#pragma once

namespace chapters {

// The key of the Training chapter object's template, named by its chapter definition.
inline constexpr const char* TrainingChapterTemplate = "TrainingChapter";

// Registers the Training chapter object (manager, gameplay, HUD and panels on a canvas of their
// own, the training ground with the heroine, her markers, the arrow prop and three target
// start positions, the player's fireball and shield) and its target ("TrainingTarget").
void RegisterTrainingTemplates();

}  // namespace chapters
