#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "session/data/DataEnvironment.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

namespace runner {

// A range (min, max) that scenery values are drawn from uniformly.
struct FloatRange {
    float Min = 0;
    float Max = 0;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Min", &FloatRange::Min), engine::json::Field("Max", &FloatRange::Max)};
    }
};

// A theme material as data: its name and the colours and floats it starts with. The material is
// made once per record and shared by every reader, so the day-night blend changes it in place.
struct ThemeMaterial {
    std::string Name;
    std::map<std::string, std::vector<float>> Colors;  // property -> r, g, b[, a]
    std::map<std::string, float> Floats;

    std::shared_ptr<engine::Material> Get() const;

    static constexpr auto JsonFields() {
        using T = ThemeMaterial;
        return std::tuple{engine::json::Field("Name", &T::Name), engine::json::Field("Colors", &T::Colors),
                          engine::json::Field("Floats", &T::Floats)};
    }

private:
    mutable std::shared_ptr<engine::Material> _material;
};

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

    // One group of scenery pieces placed along a segment.
    struct ThemeAssetsGroup {
        bool Mirror = true;
        std::vector<std::string> Templates;  // template keys
        FloatRange TemplatePositionX{4, 5};
        FloatRange TemplatePositionY{0, 0};
        FloatRange DistanceBetweenTemplates{4, 5};
        std::vector<std::string> ChildTemplates;  // template keys
        FloatRange ChildTemplateOffsetX{0, 1};
        FloatRange ChildTemplateOffsetY{0, 1};
        FloatRange ChildTemplateOffsetZ{0, 1};
        float ChildTemplateProbability = 0.5f;

        bool HasTemplates() const { return !Templates.empty(); }
        bool HasChildTemplates() const { return !ChildTemplates.empty(); }

        static constexpr auto JsonFields() {
            using T = ThemeAssetsGroup;
            return std::tuple{engine::json::Field("Mirror", &T::Mirror), engine::json::Field("Templates", &T::Templates),
                              engine::json::Field("TemplatePositionX", &T::TemplatePositionX),
                              engine::json::Field("TemplatePositionY", &T::TemplatePositionY),
                              engine::json::Field("DistanceBetweenTemplates", &T::DistanceBetweenTemplates),
                              engine::json::Field("ChildTemplates", &T::ChildTemplates),
                              engine::json::Field("ChildTemplateOffsetX", &T::ChildTemplateOffsetX),
                              engine::json::Field("ChildTemplateOffsetY", &T::ChildTemplateOffsetY),
                              engine::json::Field("ChildTemplateOffsetZ", &T::ChildTemplateOffsetZ),
                              engine::json::Field("ChildTemplateProbability", &T::ChildTemplateProbability)};
        }
    };
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

    Theme EnvironmentTheme = Theme::AmazingAuntie;
    std::string Template;  // template key of the theme's environment
    float TotalSegments = 8;
    float SegmentLength = 20;
    // Content keys of the music; the clips are set when the theme is loaded.
    std::string BackgroundMusicKey;
    std::string VillainBackgroundMusicKey;
    std::shared_ptr<engine::AudioClip> BackgroundMusic;
    std::shared_ptr<engine::AudioClip> VillainBackgroundMusic;
    std::vector<ThemeAssetsGroup> AssetsGroups;
    // Absent lists and materials are left out of the day-night blend.
    std::optional<std::vector<ThemeMaterial>> OriginalMaterials;
    std::optional<std::vector<ThemeMaterial>> NightMaterials;
    std::optional<ThemeMaterial> OriginalFogMaterial;
    std::optional<ThemeMaterial> FogNightMaterial;
    std::optional<ThemeMaterial> OriginalSkyboxMaterial;
    std::optional<ThemeMaterial> NightSkyboxMaterial;
    float Duration = 10;
    bool InfiniteCycle = true;

    std::optional<std::string> TypeAsString() const override;

    // The content asset's name.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The shared materials of a list or entry; none for an absent one.
    static std::optional<MaterialList> Materials(const std::optional<std::vector<ThemeMaterial>>& list);
    static std::shared_ptr<engine::Material> MaterialOf(const std::optional<ThemeMaterial>& material);

    static constexpr auto JsonFields() {
        using T = DashvaleEnvironmentData;
        return engine::json::Fields<session::DataEnvironment>(
            engine::json::Field("EnvironmentTheme", &T::EnvironmentTheme), engine::json::Field("Template", &T::Template),
            engine::json::Field("TotalSegments", &T::TotalSegments),
            engine::json::Field("SegmentLength", &T::SegmentLength),
            engine::json::Field("BackgroundMusic", &T::BackgroundMusicKey),
            engine::json::Field("VillainBackgroundMusic", &T::VillainBackgroundMusicKey),
            engine::json::Field("AssetsGroups", &T::AssetsGroups),
            engine::json::Field("OriginalMaterials", &T::OriginalMaterials),
            engine::json::Field("NightMaterials", &T::NightMaterials),
            engine::json::Field("OriginalFogMaterial", &T::OriginalFogMaterial),
            engine::json::Field("FogNightMaterial", &T::FogNightMaterial),
            engine::json::Field("OriginalSkyboxMaterial", &T::OriginalSkyboxMaterial),
            engine::json::Field("NightSkyboxMaterial", &T::NightSkyboxMaterial),
            engine::json::Field("Duration", &T::Duration), engine::json::Field("InfiniteCycle", &T::InfiniteCycle));
    }

private:
    std::string _name;
};

}  // namespace runner
