#pragma once
#include <memory>

namespace engine {
class AnimatorController;
class SceneObject;
}

namespace chapters {

// What the chapter core's templates take from content: the heroine's animator graph (with the
// states, triggers and booleans she uses). Without a graph she is built without an animator.
struct ChapterTemplateData {
    std::shared_ptr<const engine::AnimatorController> niraAnimator;
};

// Registers the templates of the chapter core's own objects: "Nira" (with her head joint,
// proximity volume, off-screen tracker and bubble factory), "Player", "BubbleMessage" (a world
// canvas with a text label) and "BreakableProp" (a prop of four hidden pieces).
void RegisterChapterTemplates(const ChapterTemplateData& data);

class BreakableFXController;
// Builds the breakable prop on `root` (its collider, renderer and four hidden pieces); the
// "BreakableProp" template and the props of the chapters that add parts of their own use it.
BreakableFXController* BuildBreakableProp(engine::SceneObject& root);

}  // namespace chapters
