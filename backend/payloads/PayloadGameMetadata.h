#pragma once
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// Presentation flags of a game; the only record whose keys are camel case.
struct PayloadGameMetadata {
    bool canScale = false;
    bool isParticleEffect = false;
    bool isNetworkExperience = false;

    static constexpr auto JsonFields() {
        return std::tuple{
            engine::json::Field("canScale", &PayloadGameMetadata::canScale),
            engine::json::Field("isParticleEffect", &PayloadGameMetadata::isParticleEffect),
            engine::json::Field("isNetworkExperience", &PayloadGameMetadata::isNetworkExperience)};
    }
};

}  // namespace backend
