#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

namespace Zarvo::Core {

// The record screen's video settings.
struct AvatarRecordConfig {
    int32_t width = 720;           // pixels
    float duration = 2.0f;         // seconds of one recording: the record button's countdown
    int32_t VideoBitRate = 1500000;  // bits per second

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("width", &AvatarRecordConfig::width),
                          engine::json::Field("duration", &AvatarRecordConfig::duration),
                          engine::json::Field("VideoBitRate", &AvatarRecordConfig::VideoBitRate)};
    }
};

}  // namespace Zarvo::Core
