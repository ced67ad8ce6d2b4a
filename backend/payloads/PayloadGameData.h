/*
 * Gathers a whole game definition in one record: identity, presentation metadata, dates and the
 * lists that describe play. PayloadGame holds it as its optional "game" member, and the nested
 * element types each bring their own field table. The lists refer to one another by id, as when a
 * collectible's required counts are keyed by spendable id. PayloadConverters.h must stay included,
 * because it declares the date-time conversion that the two dates need.
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/LevelThresholds.h"
#include "backend/payloads/MonsterDef.h"
#include "backend/payloads/PayloadAchievementEntry.h"
#include "backend/payloads/PayloadChapterLevels.h"
#include "backend/payloads/PayloadConverters.h"
#include "backend/payloads/PayloadGameCollectible.h"
#include "backend/payloads/PayloadGameMetadata.h"
#include "backend/payloads/PayloadGameSpendable.h"
#include "backend/payloads/PayloadMultiSpendableType.h"
#include "backend/payloads/RawJson.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

// The backend's definition of one game.
struct PayloadGameData {
    std::string id;  // used in every game-scoped URL and record
    std::string displayName;
    std::string profileName;
    std::string launchCommand;  // the name of the game's GamesCollection::GameType
    bool isBrandedGame = false;
    // Unset metadata is distinct from metadata whose flags are all false, so test it before
    // reading a flag.
    std::optional<PayloadGameMetadata> metadata;
    std::string firestoreObjectId;
    // Null or empty text leaves a date at its default value without an error, so a default date
    // can mean that none was given.
    engine::compat::DateTime createdAt;  // UTC when the text carried a zone
    engine::compat::DateTime updatedAt;
    // RawJson elements let entries of differing shape pass through without a record type for them.
    std::vector<RawJson> keyEventTypes;  // kept as received
    std::vector<PayloadGameSpendable> spendables;
    std::vector<PayloadGameCollectible> collectibles;
    std::vector<PayloadMultiSpendableType> multiSpendableTypeDefinitions;
    std::vector<LevelThresholds> levelThresholds;
    std::vector<MonsterDef> monsters;
    std::vector<PayloadAchievementEntry> achievements;
    // Order matters, since an entry's level is also its index: the entry at position 3 should
    // carry level 3.
    std::vector<PayloadChapterLevels> chapterLevels;

    static constexpr auto JsonFields() {
        using T = PayloadGameData;
        // Some keys differ from the member names, such as "multi_spendable_types" for
        // multiSpendableTypeDefinitions, so renaming a member must leave its key alone.
        return std::tuple{engine::json::Field("id", &T::id),
                          engine::json::Field("display_name", &T::displayName),
                          engine::json::Field("profile_name", &T::profileName),
                          engine::json::Field("launch_command", &T::launchCommand),
                          engine::json::Field("is_branded_game", &T::isBrandedGame),
                          engine::json::Field("metadata", &T::metadata),
                          engine::json::Field("firestore_object_id", &T::firestoreObjectId),
                          engine::json::Field("created_at", &T::createdAt),
                          engine::json::Field("updated_at", &T::updatedAt),
                          engine::json::Field("key_event_types", &T::keyEventTypes),
                          engine::json::Field("spendables", &T::spendables),
                          engine::json::Field("collectibles", &T::collectibles),
                          engine::json::Field("multi_spendable_types", &T::multiSpendableTypeDefinitions),
                          engine::json::Field("level_thresholds", &T::levelThresholds),
                          engine::json::Field("monsters", &T::monsters),
                          engine::json::Field("achievements", &T::achievements),
                          engine::json::Field("chapter_levels", &T::chapterLevels)};
    }
};

}  // namespace backend
