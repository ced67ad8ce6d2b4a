#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

class IAvatarPart;

// The part worn in one avatar slot. Sent, so an unset member is written as null.
struct PayloadAvatarItem {
    std::optional<std::string> Id;     // part id
    float Value = 0;                   // position of a range part, 0 to 1
    std::optional<std::string> SubId;  // the chosen preset of a preset part

    PayloadAvatarItem() = default;
    // Id from the part; SubId from a preset sub-part's current preset, or Value from a range
    // sub-part; neither for other sub-parts.
    explicit PayloadAvatarItem(const IAvatarPart& part);
    // None for no part.
    static std::optional<PayloadAvatarItem> FromPart(const IAvatarPart* part);

    // Id or SubId equals id.
    bool MatchesId(const std::string& id) const { return Id == id || SubId == id; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &PayloadAvatarItem::Id),
                          engine::json::Field("value", &PayloadAvatarItem::Value),
                          engine::json::Field("sub_id", &PayloadAvatarItem::SubId)};
    }
};

}  // namespace backend
