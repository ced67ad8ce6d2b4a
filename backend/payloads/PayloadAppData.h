#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadConverters.h"
#include "backend/payloads/PayloadGame.h"
#include "engine/crypto/Guid.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the client-version endpoint: this client version and the games it offers.
struct PayloadAppData : Payload {
    engine::crypto::Guid id;
    std::string deviceType;
    int64_t versionMajor = 0;
    int64_t versionMinor = 0;
    int64_t versionPatch = 0;
    bool isLive = false;
    std::vector<PayloadGame> games;
    std::vector<std::string> recordingBlacklist;  // device models without recording

    // The start-up builds the selector from the games: an answer without a game that has its
    // definition and id (an answer of nulls, an empty object) is no app data.
    bool Validate() const override {
        for (const PayloadGame& game : games)
            if (game.gameData && !game.gameData->id.empty()) return true;
        return false;
    }

    static constexpr auto JsonFields() {
        using T = PayloadAppData;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::id), engine::json::Field("device_type", &T::deviceType),
            engine::json::Field("version_major", &T::versionMajor),
            engine::json::Field("version_minor", &T::versionMinor),
            engine::json::Field("version_patch", &T::versionPatch),
            engine::json::Field("is_live", &T::isLive), engine::json::Field("client_games", &T::games),
            engine::json::Field("device_blacklist", &T::recordingBlacklist));
    }
};

}  // namespace backend
