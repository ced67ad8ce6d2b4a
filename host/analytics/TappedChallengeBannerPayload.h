/*
 * Pairs the ids around a tapped challenge banner with their JSON keys; every field is optional, so
 * a caller can leave out what it does not know.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedChallengeBanner": the challenge banner of the game homepage was tapped.
struct TappedChallengeBannerPayload : EventPayload {
    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> challengeId;
    std::optional<std::string> challengePanelSessionId;
    // Held as text, so whoever fills it also decides its format; nothing here checks or converts
    // it.
    std::optional<std::string> timeLeft;

    std::optional<std::string> eventName() const override { return "tappedChallengeBanner"; }

    static constexpr auto JsonFields() {
        using T = TappedChallengeBannerPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId),
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("challengeId", &T::challengeId),
            engine::json::Field("challengePanelSessionId", &T::challengePanelSessionId),
            engine::json::Field("timeLeft", &T::timeLeft));
    }
};

}  // namespace host
