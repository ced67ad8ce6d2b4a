#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"
#include "host/localization/LocKeyLookup.h"
#include "session/data/SpendableCounts.h"

namespace engine {
class Texture2D;
}

namespace session {

// The local definition of one collectible, authored with its game. The game data manager merges
// it with the backend's collectible of the same id and replaces SpendablesRequired by the
// backend's value. Each game derives its own kind and adds its fields (JSON: Fields<DataCollectible>).
//
// Images and templates are content references: their keys are read from the data, the loaded
// textures are set by whoever loads the definition.
class DataCollectible {
public:
    virtual ~DataCollectible() = default;

    std::string Id;               // equals the backend's collectible id
    std::string AssetBundleName;  // content key of the collectible's scene template
    std::string AssetBundleLabel;
    std::string FallbackName;         // shown when the localized name is empty
    std::string FallbackDescription;  // shown when the localized description is empty
    host::LocKeyLookup DisplayName;
    host::LocKeyLookup Description;
    std::string TextureKey;
    std::shared_ptr<engine::Texture2D> Texture;
    std::string TextureUncollectedKey;
    std::shared_ptr<engine::Texture2D> TextureUncollected;
    // Key of the local template of the object the player collects (a CollectibleObject).
    std::string CollectTemplate;
    // Spendable id -> count the player must hold to play for it; the backend's value after a load.
    engine::OrderedMap<std::string, int> SpendablesRequired;

    // Order key among the game's collectibles.
    virtual int SortOrder() const { return 0; }
    // The environment type the collectible is played in; none in the base.
    virtual std::optional<std::string> EnviromentTypeAsString() const { return std::nullopt; }
    // The localized name, or FallbackName when that is empty.
    virtual std::string GetItemDisplayName() const;
    // The localized description, or FallbackDescription when that is empty.
    virtual std::string GetItemDescription() const;
    // Why the definition cannot be used (a requirement outside the counts a spendable has); empty
    // when it can. The game data manager leaves such a collectible out.
    virtual std::string Problem() const { return SpendableCountsProblem("SpendablesRequired", SpendablesRequired); }

    static constexpr auto JsonFields() {
        using T = DataCollectible;
        return std::tuple{engine::json::Field("Id", &T::Id),
                          engine::json::Field("AssetBundleName", &T::AssetBundleName),
                          engine::json::Field("AssetBundleLabel", &T::AssetBundleLabel),
                          engine::json::Field("FallbackName", &T::FallbackName),
                          engine::json::Field("FallbackDescription", &T::FallbackDescription),
                          engine::json::Field("DisplayName", &T::DisplayName),
                          engine::json::Field("Description", &T::Description),
                          engine::json::Field("Texture", &T::TextureKey),
                          engine::json::Field("TextureUncollected", &T::TextureUncollectedKey),
                          engine::json::Field("CollectTemplate", &T::CollectTemplate),
                          engine::json::Field("SpendablesRequired", &T::SpendablesRequired)};
    }
};

}  // namespace session
