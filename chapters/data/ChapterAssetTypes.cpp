/*
 * Registers with the asset system how the bytes of each chapter content record become a typed
 * object. The definition kinds name a session base, so the session's own registration has to run
 * before them; finding "DataCollectible" is taken as proof that it already has. Most kinds go
 * through the JSON helper, while the tutorial list has its own loader because its content is a
 * bare array.
 */
#include "chapters/data/ChapterAssetTypes.h"

#include <memory>
#include <string_view>
#include <vector>

#include "chapters/data/ListTumbraLevelUpTutorialDef.h"
#include "chapters/data/Monster.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/data/TumbraMetaScreensDef.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/JsonAssetLoader.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "session/data/DefinitionAssetTypes.h"

namespace chapters {

void RegisterChapterAssetTypes() {
    namespace content = engine::content;
    // The bases first, so the derived kinds find them.
    if (!content::AssetTypes().Find("DataCollectible")) session::RegisterDefinitionAssetTypes();
    content::RegisterJsonAsset<TumbraDataCollectible, session::DataCollectible>("TumbraDataCollectible");
    content::RegisterJsonAsset<TumbraDataSpendable, session::DataSpendable>("TumbraDataSpendable");
    content::RegisterJsonAsset<TumbraDataEnvironment, session::DataEnvironment>("TumbraDataEnvironment");
    content::RegisterJsonAsset<Monster>("Monster");
    content::RegisterJsonAsset<TumbraMetaScreensDef>("TumbraMetaScreensDef");
    content::AssetTypes().Register<ListTumbraLevelUpTutorialDef>(
        "ListTumbraLevelUpTutorialDef",
        [](const content::AssetData& d) -> std::shared_ptr<ListTumbraLevelUpTutorialDef> {
            // Parsed into plain values first, so input that fails to parse yields null and a
            // logged key, never a half-filled list.
            std::vector<backend::TumbraLevelUpTutorialDef> defs;
            std::string_view text(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
            if (!engine::json::Read(text, defs)) {
                engine::Debug::LogError("Content " + d.location.PrimaryKey() +
                                        " is not a valid ListTumbraLevelUpTutorialDef record.");
                return nullptr;
            }
            auto list = std::make_shared<ListTumbraLevelUpTutorialDef>(defs.size());
            // Each record moves into its own shared object, in array order, because a tutorial's
            // position stands for its level.
            for (auto& def : defs) list->List->push_back(std::make_shared<backend::TumbraLevelUpTutorialDef>(std::move(def)));
            return list;
        });
}

}  // namespace chapters
