#pragma once

namespace core {

// The legacy messages: each value from 2 on shows the localized term of the same name.
enum class MessageTypes {
    NONE = 0,
    CUSTOM_TEXT = 1,
    CORE_CONNECTION_FAIL_RESTART_GAME = 2,
    CORE_CONNECTION_FAIL_RESTART_APP = 3,
    CORE_SEND_DB_FAIL = 4,
    CORE_ERROR_OOPS = 5,
    CORE_GO = 6,
    CORE_UNCOLLECTED_ITEM = 7,
    CORE_REFRESHING = 8,
    CORE_LOCATION_SERVICES_DEVICE = 9,
    MAPSVIEW_UNSUPPORTEDAPPVERSION = 10,
    PLUMORA_REWARDS_FIRST_BIRD_COLLECTED = 11,
};

}  // namespace core
