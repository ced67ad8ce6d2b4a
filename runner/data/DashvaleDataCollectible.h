#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "session/data/DataCollectible.h"

namespace runner {

// One runner theme as a collectible of the game: playing it is a run on that theme.
class DashvaleDataCollectible : public session::DataCollectible {
public:
    DashvaleEnvironmentData::Theme Theme = DashvaleEnvironmentData::Theme::AmazingAuntie;
    // A locked theme counts as not unlocked, whatever the player holds.
    bool Locked = false;

    // The theme's name, the key of its environment data.
    std::optional<std::string> EnviromentTypeAsString() const override {
        return std::string(DashvaleEnvironmentData::ThemeName(Theme));
    }

    static constexpr auto JsonFields() {
        using T = DashvaleDataCollectible;
        return engine::json::Fields<session::DataCollectible>(engine::json::Field("Theme", &T::Theme),
                                                              engine::json::Field("Locked", &T::Locked));
    }
};

}  // namespace runner
