/*
 * Carries the data of one backend user as a plain record, with a field list that ties members to
 * JSON keys. The record has no behaviour of its own. A new member needs both a declaration and an
 * entry in that list to travel as JSON.
 */
#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadConverters.h"
#include "backend/payloads/RawJson.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

// A backend user: the user-info answer, entries of the user search and of leaderboards.
struct PayloadUser : Payload {
    std::string id;
    bool active = false;
    std::string username;
    std::string email;
    // The text is JSON, not the bare value: a received string "123" is held with its quotes as
    // five characters, a number 123 as three. Test for absence with IsNull().
    RawJson phone_number;  // any JSON value, kept as received
    std::string bio;
    bool is_verified = false;
    std::string message_permission;
    std::string tag_permission;
    std::string referred_by;
    std::string role;
    engine::compat::DateTime created_at;
    engine::compat::DateTime updated_at;
    std::string profile_url;

    // Keys and member names match here but are independent: renaming a member leaves the JSON
    // unchanged, while editing a key text changes it.
    static constexpr auto JsonFields() {
        using T = PayloadUser;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::id), engine::json::Field("active", &T::active),
            engine::json::Field("username", &T::username), engine::json::Field("email", &T::email),
            engine::json::Field("phone_number", &T::phone_number), engine::json::Field("bio", &T::bio),
            engine::json::Field("is_verified", &T::is_verified),
            engine::json::Field("message_permission", &T::message_permission),
            engine::json::Field("tag_permission", &T::tag_permission),
            engine::json::Field("referred_by", &T::referred_by), engine::json::Field("role", &T::role),
            engine::json::Field("created_at", &T::created_at),
            engine::json::Field("updated_at", &T::updated_at),
            engine::json::Field("profile_url", &T::profile_url));
    }
};

}  // namespace backend
