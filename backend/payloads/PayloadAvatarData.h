/*
 * Holds the avatar catalogue as the backend sends it: one optional entry per slot, each pairing a
 * part id with its list of option strings. The JsonFields tables link wire keys to members, so the
 * records carry data and hold no logic. The outer record names Payload as its base in Fields,
 * while the slot entry has no base and returns a bare tuple.
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// One slot of the avatar catalogue: the part and its options.
struct PayloadAvatarDataItem {
    std::string Id;
    std::vector<std::string> Options;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &PayloadAvatarDataItem::Id),
                          engine::json::Field("options", &PayloadAvatarDataItem::Options)};
    }
};

// The answer of the avatar-data endpoint (no eyewear, face or body-art slot).
struct PayloadAvatarData : Payload {
    // An unset slot differs from a set one whose Options list is empty, so test the optional
    // before reading the part.
    std::optional<PayloadAvatarDataItem> Top;
    std::optional<PayloadAvatarDataItem> Bottom;
    std::optional<PayloadAvatarDataItem> Outfit;
    std::optional<PayloadAvatarDataItem> Body;
    std::optional<PayloadAvatarDataItem> Eyes;
    std::optional<PayloadAvatarDataItem> Eyebrows;
    std::optional<PayloadAvatarDataItem> Hair;
    std::optional<PayloadAvatarDataItem> Accessories;
    std::optional<PayloadAvatarDataItem> Shoes;

    static constexpr auto JsonFields() {
        using T = PayloadAvatarData;
        return engine::json::Fields<Payload>(
            engine::json::Field("top", &T::Top), engine::json::Field("bottom", &T::Bottom),
            engine::json::Field("outfit", &T::Outfit), engine::json::Field("body", &T::Body),
            engine::json::Field("eyes", &T::Eyes), engine::json::Field("eyebrows", &T::Eyebrows),
            engine::json::Field("hair", &T::Hair), engine::json::Field("accessories", &T::Accessories),
            engine::json::Field("shoes", &T::Shoes));
    }
};

}  // namespace backend
