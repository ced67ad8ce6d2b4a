#pragma once
#include <string>

#include "engine/core/SceneObject.h"

namespace location {
class MaterialAnimator;
}

namespace chapters {

class GoldenCircleDemonManager;
class GoldenCircleGameManager;
class GoldenCircleGameplay;
class GoldenCircleGameplayUI;
class NiraLocationGameIntroUI;
class NiraLocationGameOutroUI;

// The chapter object of the GoldenCircle and Kingdom chapters, as their templates build it: the
// chapter object with its manager and set animator, the gameplay with the heroine's and the
// player's factories and the player's fireball, iceball, shield and potion, three demon lanes that meet on
// the camera's line of sight before they turn to the heroine, and the chapter's own canvas with
// the HUD (bar, health and objective), the intro, countdown and outro panels.
struct LaneChapterParts {
    GoldenCircleGameManager* manager = nullptr;
    GoldenCircleGameplay* gameplay = nullptr;
    GoldenCircleDemonManager* demons = nullptr;
    GoldenCircleGameplayUI* hud = nullptr;
    NiraLocationGameIntroUI* intro = nullptr;
    NiraLocationGameOutroUI* outro = nullptr;
    location::MaterialAnimator* animator = nullptr;
};

// The objects the parts sit on, in the order `AssembleLaneChapter` expects them.
struct LaneChapterObjects {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* gameplay = nullptr;
    engine::SceneObject* demons = nullptr;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* intro = nullptr;
    engine::SceneObject* outro = nullptr;
};

// Makes the objects of the chapter object under `root` (its canvas and panels included).
LaneChapterObjects MakeLaneChapterObjects(engine::SceneObject& root);
// Wires the parts to one another and to their factories, lanes and widgets; `chapterId` names the
// chapter whose demon rosters the demon factory serves.
void AssembleLaneChapter(const LaneChapterObjects& objects, const LaneChapterParts& parts, const std::string& chapterId);

// Builds a chapter object with the chapter's own classes.
template <class Manager, class Gameplay, class Demons, class HUD, class Intro, class Outro, class Animator>
void BuildLaneChapter(engine::SceneObject& root, const std::string& chapterId) {
    const LaneChapterObjects objects = MakeLaneChapterObjects(root);
    LaneChapterParts parts;
    parts.manager = root.AddComponent<Manager>();
    parts.animator = root.AddComponent<Animator>();
    parts.gameplay = objects.gameplay->AddComponent<Gameplay>();
    parts.demons = objects.demons->AddComponent<Demons>();
    parts.hud = objects.hud->AddComponent<HUD>();
    parts.intro = objects.intro->AddComponent<Intro>();
    parts.outro = objects.outro->AddComponent<Outro>();
    AssembleLaneChapter(objects, parts, chapterId);
}

}  // namespace chapters
