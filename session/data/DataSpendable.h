#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "host/localization/LocKeyLookup.h"
#include "session/data/SpendableCounts.h"

namespace engine {
class Texture2D;
}

namespace session {

// The local definition of one spendable, authored with its game; kept by the game data manager
// only when the backend lists its id.
class DataSpendable {
public:
    virtual ~DataSpendable() = default;

    std::string Id;  // equals the backend's spendable id
    host::LocKeyLookup DisplayName;
    // The icon; sprites of it cover the whole texture, pivot in the middle.
    std::string TextureKey;
    std::shared_ptr<engine::Texture2D> Texture;
    // Template keys: the button of the use-spendables panel, and the object placed in the
    // spendable location (a SpendableObject).
    std::string UseTemplate;
    std::string CollectTemplate;
    int GiftBoxAmount = 10;  // granted by the first-time gift box

    // The environment type of the spendable location; none in the base.
    virtual std::optional<std::string> EnviromentTypeAsString() const { return std::nullopt; }
    // Why the definition cannot be used (a gift box grant outside the counts a spendable has);
    // empty when it can. The game data manager leaves such a spendable out.
    virtual std::string Problem() const { return SpendableCountProblem("GiftBoxAmount", GiftBoxAmount); }

    static constexpr auto JsonFields() {
        using T = DataSpendable;
        return std::tuple{engine::json::Field("Id", &T::Id), engine::json::Field("DisplayName", &T::DisplayName),
                          engine::json::Field("Texture", &T::TextureKey),
                          engine::json::Field("UseTemplate", &T::UseTemplate),
                          engine::json::Field("CollectTemplate", &T::CollectTemplate),
                          engine::json::Field("GiftBoxAmount", &T::GiftBoxAmount)};
    }
};

}  // namespace session
