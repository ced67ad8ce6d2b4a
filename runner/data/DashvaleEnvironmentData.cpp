/*
 * Turns theme records into what the game uses at run time: a theme value into its lookup name, and
 * material data into engine materials that are created on first use and cached in the record.
 */
#include "runner/data/DashvaleEnvironmentData.h"

#include "engine/render/Material.h"

namespace runner {

std::string_view DashvaleEnvironmentData::ThemeName(Theme theme) {
    switch (theme) {
        case Theme::AmazingAuntie: return "AmazingAuntie";
        case Theme::BollywoodBadmaash: return "BollywoodBadmaash";
        case Theme::CrazyCarrom: return "CrazyCarrom";
        case Theme::RickshawRun: return "RickshawRun";
        case Theme::UltimateUncle: return "UltimateUncle";
        case Theme::VadaVillain: return "VadaVillain";
    }
    return {};
}

std::shared_ptr<engine::Material> ThemeMaterial::Get() const {
    // Later calls return the same object, including any changes made to it since. A record copied
    // before its first call makes a separate material.
    if (_material) return _material;
    _material = engine::Material::Create("Standard");
    _material->SetName(Name);
    // Missing channels become 0, and a missing alpha becomes 1: the list 1, 0.5 gives the colour
    // 1, 0.5, 0, 1.
    for (const auto& [property, c] : Colors)
        _material->SetColor(property, engine::Color(c.size() > 0 ? c[0] : 0, c.size() > 1 ? c[1] : 0,
                                                    c.size() > 2 ? c[2] : 0, c.size() > 3 ? c[3] : 1));
    for (const auto& [property, value] : Floats) _material->SetFloat(property, value);
    return _material;
}

std::optional<DashvaleEnvironmentData::MaterialList> DashvaleEnvironmentData::Materials(
    const std::optional<std::vector<ThemeMaterial>>& list) {
    // An absent list stays distinct from an empty one, which gives an empty result.
    if (!list) return std::nullopt;
    MaterialList out;
    out.reserve(list->size());
    for (const ThemeMaterial& m : *list) out.push_back(m.Get());
    return out;
}

std::shared_ptr<engine::Material> DashvaleEnvironmentData::MaterialOf(const std::optional<ThemeMaterial>& material) {
    return material ? material->Get() : nullptr;
}

std::optional<std::string> DashvaleEnvironmentData::TypeAsString() const {
    return std::string(ThemeName(EnvironmentTheme));
}

}  // namespace runner
