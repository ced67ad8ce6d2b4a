#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "spentTimeInGame": time spent on one screen of a game (game session states, inventory,
// my-stats, legacy bridge). Made with the screen's start time, it fills "userId" ("unauth" for a
// guest), "start", "end" (now) and "duration" (seconds) at once. "spendables" and "interactions"
// are left out of the JSON entirely until `spendableUseSet` gives them; every other unset text
// is null.
struct SpentTimeInGamePayload : EventPayload {
    static constexpr const char* DateFormat = "yyyy-MM-ddTHH:mm:ss";

    struct Values {
        struct Screen {
            static constexpr const char* Journal = "journal";
            static constexpr const char* Homepage = "homepage";
            static constexpr const char* PlayableLocation = "playableLocation";
            static constexpr const char* FirstCollectible = "firstCollectible";
            static constexpr const char* GameSession = "gameSession";
            static constexpr const char* Inventory = "inventory";
            static constexpr const char* Challenges = "challenges";
            static constexpr const char* Leaderboard = "leaderboard";
            static constexpr const char* Market = "market";
        };
        struct ItemType {
            static constexpr const char* collectible = "collectible";
            static constexpr const char* spendable = "spendable";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> screen;
    bool gotItemSuccessful = false;
    std::optional<std::string> itemType;
    std::optional<std::string> collectibleId;
    std::optional<std::string> impulseId;
    bool interactionSuccess = false;
    std::optional<std::vector<std::string>> spendables;
    std::optional<std::vector<float>> interactions;
    bool offline = false;
    std::optional<std::string> userId;
    std::optional<std::string> start;
    std::optional<std::string> end;
    float duration = 0;

    // Every key unset (the host message needs an empty record to fill).
    SpentTimeInGamePayload() = default;
    explicit SpentTimeInGamePayload(const engine::compat::DateTime& startTime);

    // The spendables used during the screen, from the legacy session's list of uses (each with an
    // `id` and a `duration` in seconds): their ids and durations, in the list's order. A null
    // list (none kept) changes nothing.
    template <class SpendableUseList>
    void spendableUseSet(const SpendableUseList* uses) {
        if (!uses) return;
        spendables.emplace();
        interactions.emplace();
        for (const auto& use : *uses) {
            spendables->push_back(use.id);
            interactions->push_back(static_cast<float>(use.duration));
        }
    }

    std::optional<std::string> eventName() const override { return "spentTimeInGame"; }

    static constexpr auto JsonFields() {
        using T = SpentTimeInGamePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("screen", &T::screen),
            engine::json::Field("gotItemSuccessful", &T::gotItemSuccessful),
            engine::json::Field("itemType", &T::itemType),
            engine::json::Field("collectibleId", &T::collectibleId),
            engine::json::Field("impulseId", &T::impulseId),
            engine::json::Field("interactionSuccess", &T::interactionSuccess),
            engine::json::Field("spendables", &T::spendables),
            engine::json::Field("interactions", &T::interactions),
            engine::json::Field("offline", &T::offline), engine::json::Field("userId", &T::userId),
            engine::json::Field("start", &T::start), engine::json::Field("end", &T::end),
            engine::json::Field("duration", &T::duration));
    }
};

}  // namespace host

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// The record's fields, without "spendables" and "interactions" while they are unset.
template <>
struct Converter<host::SpentTimeInGamePayload> {
    static void Read(const nlohmann::ordered_json& j, host::SpentTimeInGamePayload& out, const PathStep* path,
                     ReadContext& ctx);
    static nlohmann::ordered_json Write(const host::SpentTimeInGamePayload& value,
                                        const WriteOptions& options);
};

}  // namespace engine::json
