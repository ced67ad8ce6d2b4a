/*
 * Describes one thing on sale, its price and what it grants, as a plain struct that is read and
 * written through its field list.
 */
#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// A single or a pack of the marketplace, or of an impulse offer.
struct PayloadMarketItem {
    std::string Id;
    std::string Type;
    std::string Title;
    std::string Description;
    // An amount in CostUnit, so the two belong together. An item whose text has no cost keeps this
    // 0.
    int Cost = 0;
    std::string CostUnit;
    IdCounts Spendables;  // spendable id -> count granted
    // One image under "image_url"; the special item has a list under "image_urls" instead, so
    // neither shape fills the other's image member.
    std::string ImageUrl;
    std::string DiscountText;

    static constexpr auto JsonFields() {
        using T = PayloadMarketItem;
        return std::tuple{engine::json::Field("id", &T::Id),
                          engine::json::Field("type", &T::Type),
                          engine::json::Field("title", &T::Title),
                          engine::json::Field("description", &T::Description),
                          engine::json::Field("cost", &T::Cost),
                          engine::json::Field("cost_unit", &T::CostUnit),
                          engine::json::Field("spendables", &T::Spendables),
                          engine::json::Field("image_url", &T::ImageUrl),
                          engine::json::Field("discount_text", &T::DiscountText)};
    }
};

}  // namespace backend
