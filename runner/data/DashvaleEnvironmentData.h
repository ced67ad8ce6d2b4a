#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonField.h"
#include "session/data/DataEnvironment.h"

namespace engine {
class AudioClip;
}

namespace runner {

// One runner theme: its environment template, scenery measures and music. The game session finds
// it by the theme's name.
class DashvaleEnvironmentData : public session::DataEnvironment {
public:
    enum class Theme : std::int32_t {
        AmazingAuntie = 0,
        BollywoodBadmaash = 1,
        CrazyCarrom = 2,
        RickshawRun = 3,
        UltimateUncle = 4,
        VadaVillain = 5,
    };
    // The value's name; empty outside the enumeration.
    static std::string_view ThemeName(Theme theme);

    Theme EnvironmentTheme = Theme::AmazingAuntie;
    std::string Template;  // template key of the theme's environment
    float TotalSegments = 8;
    float SegmentLength = 20;
    // Content keys of the music; the clips are set when the theme is loaded.
    std::string BackgroundMusicKey;
    std::string VillainBackgroundMusicKey;
    std::shared_ptr<engine::AudioClip> BackgroundMusic;
    std::shared_ptr<engine::AudioClip> VillainBackgroundMusic;
    float Duration = 10;
    bool InfiniteCycle = true;

    std::optional<std::string> TypeAsString() const override;

    static constexpr auto JsonFields() {
        using T = DashvaleEnvironmentData;
        return engine::json::Fields<session::DataEnvironment>(
            engine::json::Field("EnvironmentTheme", &T::EnvironmentTheme), engine::json::Field("Template", &T::Template),
            engine::json::Field("TotalSegments", &T::TotalSegments),
            engine::json::Field("SegmentLength", &T::SegmentLength),
            engine::json::Field("BackgroundMusic", &T::BackgroundMusicKey),
            engine::json::Field("VillainBackgroundMusic", &T::VillainBackgroundMusicKey),
            engine::json::Field("Duration", &T::Duration), engine::json::Field("InfiniteCycle", &T::InfiniteCycle));
    }
};

}  // namespace runner
