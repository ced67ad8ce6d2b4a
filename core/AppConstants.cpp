/*
 * Looks up app-wide constants by text: resource names are matched after lower-casing, scene names
 * exactly.
 */
#include "core/AppConstants.h"

#include "engine/compat/TextCasing.h"

namespace core {

AppConstants::ResourceType AppConstants::GetResourceType(std::string_view resource) {
    std::string lower = engine::compat::ToLowerInvariant(resource);
    if (lower == "collectible") return ResourceType::Collectible;
    if (lower == "spendable") return ResourceType::Spendable;
    return ResourceType::Unknown;
}

bool AppConstants::IsAssetBundleScene(std::string_view sceneName) {
    // All() builds a new vector on each call; the loop keeps it alive, so the reference stays
    // valid.
    for (const SceneData& scene : Scenes::Games::All())
        if (scene.BuildScene == sceneName) return scene.IsUseAssetBundle;
    return false;
}

}  // namespace core
