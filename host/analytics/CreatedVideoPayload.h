/*
 * Carries what is known about a finished recording: the ids around it, the clip counts and the
 * avatar choices. The record is filled by default construction and then assignment, since a type
 * with virtual functions is no aggregate and takes no braced member list. JsonFields pairs the
 * members with their keys, while the event name stays outside that list.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "createdVideo": a recording was finished (reaction state, avatar creator).
struct CreatedVideoPayload : EventPayload {
    // Ready spellings for a screen name. The member enterScreen is a free string, so nothing in
    // the record rejects a text that is not among them.
    struct Values {
        struct Screen {
            static constexpr const char* journal = "journal";
            static constexpr const char* playableLocation = "playableLocation";
            static constexpr const char* firstCollectible = "firstCollectible";
            static constexpr const char* avatarProfile = "avatarProfile";
            static constexpr const char* avatarGameSelector = "avatarGameSelector";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> enterScreen;
    // A plain bool has no unset state, so an untouched record reads the same as one that says no
    // reaction was added.
    bool hasAddedReaction = false;
    std::optional<std::string> collectibleId;
    std::optional<std::string> collectibleTransactionId;
    std::optional<std::string> videoSessionId;
    int32_t recordingGameClipCount = 0;
    int32_t recordingReactionClipCount = 0;
    bool isAR = false;
    // One string despite the plural name, unlike avatarAnimationIds below, which is a list with
    // one string per element.
    std::optional<std::string> avatarIds;
    std::optional<std::vector<std::string>> avatarAnimationIds;
    std::optional<std::string> avatarBackgroundId;
    bool tandemo = false;

    std::optional<std::string> eventName() const override { return "createdVideo"; }

    // The keys are literals apart from the member names, so renaming a member leaves its wire key
    // as it was.
    static constexpr auto JsonFields() {
        using T = CreatedVideoPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("enterScreen", &T::enterScreen),
            engine::json::Field("hasAddedReaction", &T::hasAddedReaction),
            engine::json::Field("collectibleId", &T::collectibleId),
            engine::json::Field("collectibleTransactionId", &T::collectibleTransactionId),
            engine::json::Field("videoSessionId", &T::videoSessionId),
            engine::json::Field("recordingGameClipCount", &T::recordingGameClipCount),
            engine::json::Field("recordingReactionClipCount", &T::recordingReactionClipCount),
            engine::json::Field("isAR", &T::isAR), engine::json::Field("avatarIds", &T::avatarIds),
            engine::json::Field("avatarAnimationIds", &T::avatarAnimationIds),
            engine::json::Field("avatarBackgroundId", &T::avatarBackgroundId),
            engine::json::Field("tandemo", &T::tandemo));
    }
};

}  // namespace host
