#include "runner/data/DashvaleEnvironmentData.h"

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

std::optional<std::string> DashvaleEnvironmentData::TypeAsString() const {
    return std::string(ThemeName(EnvironmentTheme));
}

}  // namespace runner
