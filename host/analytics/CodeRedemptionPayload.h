/*
 * Defines the record of a promotion code entry, naming the button used and how the redemption
 * went.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "codeRedemption": a promotion code was submitted or the entry closed (avatar creator).
struct CodeRedemptionPayload : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* Submit = "submit";
            static constexpr const char* Close = "close";
        };
    };

    std::optional<std::string> button;
    // Plain bools, unlike the optional `button`: they have no unset state, so a close event that
    // leaves them alone says false for both.
    bool alreadyRedeemed = false;
    bool isSuccess = false;

    std::optional<std::string> eventName() const override { return "codeRedemption"; }

    static constexpr auto JsonFields() {
        using T = CodeRedemptionPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("button", &T::button),
                                                  engine::json::Field("alreadyRedeemed", &T::alreadyRedeemed),
                                                  engine::json::Field("isSuccess", &T::isSuccess));
    }
};

}  // namespace host
