/*
 * Ties each definition class to the type name its JSON records carry. The names are part of the
 * content format, so renaming one here means changing the records too.
 */
#include "session/data/DefinitionAssetTypes.h"

#include "engine/content/JsonAssetLoader.h"
#include "session/data/DataAudio.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataEnvironment.h"
#include "session/data/DataSpendable.h"

namespace session {

void RegisterDefinitionAssetTypes() {
    engine::content::RegisterJsonAsset<DataCollectible>("DataCollectible");
    engine::content::RegisterJsonAsset<DataSpendable>("DataSpendable");
    engine::content::RegisterJsonAsset<DataEnvironment>("DataEnvironment");
    engine::content::RegisterJsonAsset<DataAudio>("DataAudio");
}

}  // namespace session
