/*
 * Binds the chapter's own manager, gameplay, demon, HUD, panel and set-reveal types to the lane
 * chapter builder, as a template that the engine's registry holds by key.
 */
#include "chapters/goldencircle/GoldenCircleTemplates.h"

#include "chapters/goldencircle/GoldenCircleDemonManager.h"
#include "chapters/goldencircle/GoldenCircleGameManager.h"
#include "chapters/goldencircle/GoldenCircleGameplay.h"
#include "chapters/goldencircle/GoldenCircleGameplayUI.h"
#include "chapters/goldencircle/GoldenCircleIntroUI.h"
#include "chapters/goldencircle/GoldenCircleMaterialAnimator.h"
#include "chapters/goldencircle/GoldenCircleOutroUI.h"
#include "chapters/goldencircle/LaneChapterObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

namespace chapters {

void RegisterGoldenCircleTemplates() {
    // The callback captures nothing, so it stays valid after this function returns; its only input
    // is the root it is handed.
    engine::Engine::Current().GetTemplates().Register(GoldenCircleConstants::TemplateKey, [](engine::SceneObject& root) {
        // Template arguments go by position, so their order matters. The id is a separate value
        // from the template key above.
        BuildLaneChapter<GoldenCircleGameManager, GoldenCircleGameplay, GoldenCircleDemonManager, GoldenCircleGameplayUI,
                         GoldenCircleIntroUI, GoldenCircleOutroUI, GoldenCircleMaterialAnimator>(root, GoldenCircleConstants::Id);
    });
}

}  // namespace chapters
