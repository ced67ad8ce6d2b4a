#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// A special offer of the marketplace: a market item with several images and an end date.
struct PayloadMarketSpecialItem {
    std::string Id;
    std::string Type;
    std::string Title;
    std::string Description;
    int Cost = 0;
    std::string CostUnit;
    IdCounts Spendables;
    std::vector<std::string> ImageUrls;
    std::string DiscountText;
    std::string ExpirationDate;  // a date-time text, parsed by the market request

    static constexpr auto JsonFields() {
        using T = PayloadMarketSpecialItem;
        return std::tuple{engine::json::Field("id", &T::Id),
                          engine::json::Field("type", &T::Type),
                          engine::json::Field("title", &T::Title),
                          engine::json::Field("description", &T::Description),
                          engine::json::Field("cost", &T::Cost),
                          engine::json::Field("cost_unit", &T::CostUnit),
                          engine::json::Field("spendables", &T::Spendables),
                          engine::json::Field("image_urls", &T::ImageUrls),
                          engine::json::Field("discount_text", &T::DiscountText),
                          engine::json::Field("expiration_date", &T::ExpirationDate)};
    }
};

}  // namespace backend
