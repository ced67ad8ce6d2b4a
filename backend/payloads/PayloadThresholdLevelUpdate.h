#pragma once
#include <optional>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadDecoration.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the threshold update. Offline answers are built on the device, so the maps and
// the list keep "none" apart from empty.
struct PayloadThresholdLevelUpdate : Payload {
    std::optional<IdCounts> spendables;          // the balance afterwards
    std::optional<IdCounts> spendables_granted;  // the threshold's rewards
    std::optional<std::vector<PayloadDecoration>> achievements;

    static constexpr auto JsonFields() {
        using T = PayloadThresholdLevelUpdate;
        return engine::json::Fields<Payload>(
            engine::json::Field("spendables", &T::spendables),
            engine::json::Field("spendables_granted", &T::spendables_granted),
            engine::json::Field("decorations", &T::achievements));
    }
};

}  // namespace backend
