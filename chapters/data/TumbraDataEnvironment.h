#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonField.h"
#include "session/data/DataEnvironment.h"

namespace chapters {

// One environment of the chapter game; the session finds a chapter's environment by its type name.
class TumbraDataEnvironment : public session::DataEnvironment {
public:
    enum class Type : std::int32_t { Training = 0, Kingdom = 1, GoldenCircle = 2, Forest = 3, Bridge = 4, Fortune = 5 };
    // The value's name; empty outside the enumeration.
    static std::string_view TypeName(Type type);

    std::string SkyboxMaterial;  // content key of the skybox material
    std::string Template;        // template key of the 3D environment
    Type EnvironmentType = Type::Training;

    std::optional<std::string> TypeAsString() const override { return std::string(TypeName(EnvironmentType)); }

    static constexpr auto JsonFields() {
        using T = TumbraDataEnvironment;
        return engine::json::Fields<session::DataEnvironment>(
            engine::json::Field("SkyboxMaterial", &T::SkyboxMaterial), engine::json::Field("Template", &T::Template),
            engine::json::Field("EnvironmentType", &T::EnvironmentType));
    }
};

}  // namespace chapters
