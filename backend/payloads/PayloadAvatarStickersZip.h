/*
 * Adds one string to the Payload base, filled from the "zip_file_url" key and empty until a read
 * sets it.
 */
#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the sticker-pack upload.
struct PayloadAvatarStickersZip : Payload {
    std::string ZipFileUrl;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("zip_file_url", &PayloadAvatarStickersZip::ZipFileUrl));
    }
};

}  // namespace backend
