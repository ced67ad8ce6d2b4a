#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// One sticker image of a pack. Sent, so an unset member is written as null.
struct Sticker {
    std::optional<std::string> ImageFileName;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("image_file", &Sticker::ImageFileName)};
    }
};

// A sticker pack made from the avatar.
struct StickerPack {
    std::optional<std::string> Id;
    std::optional<std::string> TrayImageFileName;
    std::optional<std::vector<backend::Sticker>> Stickers;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("identifier", &StickerPack::Id),
                          engine::json::Field("tray_image_file", &StickerPack::TrayImageFileName),
                          engine::json::Field("stickers", &StickerPack::Stickers)};
    }
};

// The avatar's sticker packs, sent and read.
struct PayloadAvatarStickersData : Payload {
    std::optional<std::vector<StickerPack>> StickerPacks;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("sticker_packs", &PayloadAvatarStickersData::StickerPacks));
    }
};

}  // namespace backend
