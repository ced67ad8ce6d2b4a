#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace avatar {

// Another user's collaboration video that the player records against, as the host's navigation
// command names it.
struct AvatarTandemoData {
    std::string videoId;
    std::string userId;
    std::string url;
    std::string username;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("videoId", &AvatarTandemoData::videoId),
                          engine::json::Field("userId", &AvatarTandemoData::userId),
                          engine::json::Field("url", &AvatarTandemoData::url),
                          engine::json::Field("username", &AvatarTandemoData::username)};
    }
};

}  // namespace avatar
