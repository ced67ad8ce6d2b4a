#pragma once
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class SceneObject;
class Transform;
}

namespace chapters {

// What the chapter core's templates take from content: the heroine's animator graph (with the
// states, triggers and booleans she uses). Without a graph she is built without an animator.
struct ChapterTemplateData {
    std::shared_ptr<const engine::AnimatorController> niraAnimator;
};

// Registers the templates of the chapter core's own objects: "Nira" (with her head joint,
// proximity volume, off-screen tracker, bubble factory and her wardrobe of outfit props by
// chapter level, whose props are registered here too), "Player", "BubbleMessage" (a world
// canvas with a text label) and "BreakableProp" (a prop of four hidden pieces).
void RegisterChapterTemplates(const ChapterTemplateData& data);

class BreakableFXController;
// Builds the breakable prop on `root` (its collider, renderer and four hidden pieces); the
// "BreakableProp" template and the props of the chapters that add parts of their own use it.
BreakableFXController* BuildBreakableProp(engine::SceneObject& root);

// The chapter HUDs are laid out on the bar's 1440 x 2560 screen: a box of that size at the
// canvas centre, scaled to the app's reference screen width, with a canvas group to show it.
constexpr float ChapterHudWidth = 1440;
constexpr float ChapterHudHeight = 2560;
engine::SceneObject* MakeChapterHud(engine::Transform* canvas, const std::string& name);

}  // namespace chapters
