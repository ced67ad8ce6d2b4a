/*
 * Registers a builder that assembles the Kingdom chapter object from its own classes; it must run
 * after the engine exists and before the key is instantiated.
 */
#include "chapters/kingdom/KingdomTemplates.h"

#include "chapters/goldencircle/LaneChapterObject.h"
#include "chapters/kingdom/KingdomConstants.h"
#include "chapters/kingdom/KingdomDemonManager.h"
#include "chapters/kingdom/KingdomGameManager.h"
#include "chapters/kingdom/KingdomGameplay.h"
#include "chapters/kingdom/KingdomGameplayUI.h"
#include "chapters/kingdom/KingdomIntroUI.h"
#include "chapters/kingdom/KingdomMaterialAnimator.h"
#include "chapters/kingdom/KingdomOutroUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

namespace chapters {

void RegisterKingdomTemplates() {
    engine::Engine::Current().GetTemplates().Register(KingdomConstants::TemplateKey, [](engine::SceneObject& root) {
        // The class order must match BuildLaneChapter's parameters: manager, gameplay, demons,
        // HUD, intro, outro, animator.
        BuildLaneChapter<KingdomGameManager, KingdomGameplay, KingdomDemonManager, KingdomGameplayUI, KingdomIntroUI,
                         KingdomOutroUI, KingdomMaterialAnimator>(root, KingdomConstants::Id);
    });
}

}  // namespace chapters
