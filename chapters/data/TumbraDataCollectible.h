#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/LevelThresholds.h"
#include "chapters/data/ChapterColor.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"
#include "host/localization/LocKeyLookup.h"
#include "session/data/DataCollectible.h"

namespace engine {
class Texture2D;
}
namespace backend {
class CollectibleVideoDownloader;
class CollectibleImageDownloader;
}  // namespace backend

namespace chapters {

// The chapter game's definition of one chapter.
class TumbraDataCollectible : public session::DataCollectible {
public:
    TumbraDataEnvironment::Type EnvironmentType = TumbraDataEnvironment::Type::Training;
    std::string IconObjectiveKey;  // content key of the objective's sprite
    std::shared_ptr<engine::Texture2D> IconObjective;
    host::LocKeyLookup VictoryObjective;
    ChapterColor UIColor;
    // Threshold-set id -> thresholds (the Training chapter's rewards by threshold).
    engine::OrderedMap<std::string, backend::LevelThresholds> LevelThresholds;
    // Spendable-group id -> count: the groups offered in the chapter's spendable bar.
    engine::OrderedMap<std::string, int> MultiSpendablesRequired;
    // Per chapter level (from 0), the monster ids of its roster.
    std::vector<std::vector<std::string>> RostersPerLevel;
    int ChapterIndex = 0;  // the place in the unlock order, also the sort order
    bool IsIntroVideoDownloaded = false;
    bool IsIntroVideoPlayable = false;
    bool IsOutroVideoDownloaded = false;
    bool IsOutroVideoPlayable = false;
    // The chapter's media downloaders; set by whoever downloads its media.
    std::shared_ptr<backend::CollectibleVideoDownloader> CollectibleVideoDownloader;
    std::shared_ptr<backend::CollectibleImageDownloader> CollectibleImageDownloader;

    int SortOrder() const override { return ChapterIndex; }
    std::string Problem() const override {
        std::string problem = DataCollectible::Problem();
        return problem.empty() ? session::SpendableCountsProblem("MultiSpendablesRequired", MultiSpendablesRequired)
                               : problem;
    }
    std::optional<std::string> EnviromentTypeAsString() const override {
        return std::string(TumbraDataEnvironment::TypeName(EnvironmentType));
    }

    static constexpr auto JsonFields() {
        using T = TumbraDataCollectible;
        return engine::json::Fields<session::DataCollectible>(
            engine::json::Field("EnvironmentType", &T::EnvironmentType),
            engine::json::Field("IconObjective", &T::IconObjectiveKey),
            engine::json::Field("VictoryObjective", &T::VictoryObjective), engine::json::Field("UIColor", &T::UIColor),
            engine::json::Field("LevelThresholds", &T::LevelThresholds),
            engine::json::Field("MultiSpendablesRequired", &T::MultiSpendablesRequired),
            engine::json::Field("RostersPerLevel", &T::RostersPerLevel),
            engine::json::Field("ChapterIndex", &T::ChapterIndex),
            engine::json::Field("IsIntroVideoDownloaded", &T::IsIntroVideoDownloaded),
            engine::json::Field("IsIntroVideoPlayable", &T::IsIntroVideoPlayable),
            engine::json::Field("IsOutroVideoDownloaded", &T::IsOutroVideoDownloaded),
            engine::json::Field("IsOutroVideoPlayable", &T::IsOutroVideoPlayable));
    }
};

}  // namespace chapters
