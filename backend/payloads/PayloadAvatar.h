#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadAvatarItem.h"
#include "engine/json/JsonField.h"

namespace backend {

// The player's outfit, sent and read with the same record. Sent, so an unset member is written
// as null (an empty slot, and lists the client did not fill, stay null on the wire).
struct PayloadAvatar : Payload {
    std::optional<PayloadAvatarItem> Top;
    std::optional<PayloadAvatarItem> Bottom;
    std::optional<PayloadAvatarItem> Outfit;
    std::optional<PayloadAvatarItem> Body;
    std::optional<PayloadAvatarItem> Eyes;
    std::optional<PayloadAvatarItem> Eyewear;
    std::optional<PayloadAvatarItem> Eyebrows;
    std::optional<PayloadAvatarItem> Hair;
    std::optional<PayloadAvatarItem> Face;
    std::optional<PayloadAvatarItem> Accessories;
    std::optional<PayloadAvatarItem> Shoes;
    std::optional<PayloadAvatarItem> BodyArt;
    std::optional<std::vector<std::string>> UnlockedParts;
    std::optional<std::string> ProfileURL;
    std::optional<std::vector<std::string>> NewParts;
    std::optional<std::vector<std::string>> SeenParts;

    // Whether a set slot item matches the id (part or preset), over every slot but Outfit.
    bool IsWearing(const std::string& partId) const;

    static constexpr auto JsonFields() {
        using T = PayloadAvatar;
        return engine::json::Fields<Payload>(
            engine::json::Field("top", &T::Top), engine::json::Field("bottom", &T::Bottom),
            engine::json::Field("outfit", &T::Outfit), engine::json::Field("body", &T::Body),
            engine::json::Field("eyes", &T::Eyes), engine::json::Field("eyewear", &T::Eyewear),
            engine::json::Field("eyebrows", &T::Eyebrows), engine::json::Field("hair", &T::Hair),
            engine::json::Field("face_accessory", &T::Face),
            engine::json::Field("accessories", &T::Accessories), engine::json::Field("shoes", &T::Shoes),
            engine::json::Field("body_art", &T::BodyArt),
            engine::json::Field("unlocked_parts", &T::UnlockedParts),
            engine::json::Field("profile_url", &T::ProfileURL), engine::json::Field("new", &T::NewParts),
            engine::json::Field("seen", &T::SeenParts));
    }
};

}  // namespace backend
