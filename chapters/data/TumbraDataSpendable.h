/*
 * Describes a spendable ability as data: which ability it is, where it belongs, how it looks and
 * when it unlocks. JsonFields binds the members to their content keys on top of the framework's
 * own fields, and the environment is also offered to the framework as text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "chapters/data/ChapterColor.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "engine/json/JsonField.h"
#include "host/localization/LocKeyLookup.h"
#include "session/data/DataSpendable.h"

namespace chapters {

// The chapter game's definition of one spendable ability.
class TumbraDataSpendable : public session::DataSpendable {
public:
    // The numbers are written out so that reordering the enumerators leaves their values alone.
    enum class Type : std::int32_t {
        Shield = 0,
        Lens = 1,
        Fireball = 2,
        Iceball = 3,
        BowArrow = 4,
        Chakra = 5,
        LightningBolt = 6,
        PotionHealth = 7,
    };

    Type SpendableType = Type::Shield;
    TumbraDataEnvironment::Type EnvironmentType = TumbraDataEnvironment::Type::Training;
    ChapterColor UIColor;
    int UnlockAtLevel = 0;  // the chapter level it unlocks at; below 1: from the start
    host::LocKeyLookup Description;

    // A value outside the enumeration gives an optional holding empty text, not an empty optional.
    std::optional<std::string> EnviromentTypeAsString() const override {
        return std::string(TumbraDataEnvironment::TypeName(EnvironmentType));
    }

    static constexpr auto JsonFields() {
        using T = TumbraDataSpendable;
        return engine::json::Fields<session::DataSpendable>(
            engine::json::Field("SpendableType", &T::SpendableType),
            engine::json::Field("EnvironmentType", &T::EnvironmentType), engine::json::Field("UIColor", &T::UIColor),
            engine::json::Field("UnlockAtLevel", &T::UnlockAtLevel),
            engine::json::Field("Description", &T::Description));
    }
};

}  // namespace chapters
