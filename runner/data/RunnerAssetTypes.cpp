/*
 * Binds the runner's record classes to the type names under which their JSON assets are loaded.
 * Three of them also name a session class as their base, and that base has to be registered before
 * them.
 */
#include "runner/data/RunnerAssetTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/JsonAssetLoader.h"
#include "runner/data/ComboData.h"
#include "runner/data/DashvaleDataCollectible.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/powerups/DashvaleDataSpendable.h"
#include "session/data/DefinitionAssetTypes.h"

namespace runner {

// One name stands for the whole session set: if "DataSpendable" is found, the session's
// registration is skipped, so the environment and collectible bases must have come with it.
void RegisterRunnerAssetTypes() {
    namespace content = engine::content;
    // The bases first, so the derived kinds find them.
    if (!content::AssetTypes().Find("DataSpendable")) session::RegisterDefinitionAssetTypes();
    content::RegisterJsonAsset<TrackSegmentData>("TrackSegmentData");
    content::RegisterJsonAsset<ComboData>("ComboData");
    content::RegisterJsonAsset<DashvaleGameplayData>("DashvaleGameplayData");
    content::RegisterJsonAsset<DashvaleDataSpendable, session::DataSpendable>("DashvaleDataSpendable");
    content::RegisterJsonAsset<DashvaleEnvironmentData, session::DataEnvironment>("DashvaleEnvironmentData");
    content::RegisterJsonAsset<DashvaleDataCollectible, session::DataCollectible>("DashvaleDataCollectible");
}

}  // namespace runner
