#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Rewards.h"
#include "engine/json/JsonField.h"

namespace backend {

// A ladder of thresholds for one collectible (chapter) and spendable.
struct LevelThresholds {
    // One step of the ladder; steps order by display name.
    struct ThresholdDef {
        std::string id;
        std::string displayName;
        float time = 0;
        int targetCount = 0;
        std::optional<backend::Rewards> rewards;

        // Ordinal comparison of the display names by UTF-16 code units: <0, 0 or >0.
        int CompareTo(const ThresholdDef& other) const;

        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("id", &ThresholdDef::id),
                              engine::json::Field("display_name", &ThresholdDef::displayName),
                              engine::json::Field("time", &ThresholdDef::time),
                              engine::json::Field("target_count", &ThresholdDef::targetCount),
                              engine::json::Field("rewards", &ThresholdDef::rewards)};
        }
    };

    std::string id;
    std::string displayName;
    std::string collectibleId;
    std::string spendableId;
    std::vector<ThresholdDef> thresholds;

    // Set by the game code, never on the wire. Reading it unset logs
    // "Trying to use an undefined SpendableType." and gives "".
    const std::string& SpendableType() const;
    void SetSpendableType(std::string value) { _spendableType = std::move(value); }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &LevelThresholds::id),
                          engine::json::Field("display_name", &LevelThresholds::displayName),
                          engine::json::Field("collectible_id", &LevelThresholds::collectibleId),
                          engine::json::Field("spendable_id", &LevelThresholds::spendableId),
                          engine::json::Field("thresholds", &LevelThresholds::thresholds)};
    }

private:
    std::string _spendableType;
};

}  // namespace backend
