#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "core/LatLng.h"
#include "engine/json/JsonField.h"

namespace backend {

// Where a transaction happened, as the backend's geometry record.
struct PayloadGeom {
    std::string type;
    std::vector<double> coordinates;

    // Elements 0 and 1; a missing element logs the index error and gives 0.
    double Lat() const;
    double Lng() const;
    core::LatLng LatLng() const { return core::LatLng(Lat(), Lng()); }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("type", &PayloadGeom::type),
                          engine::json::Field("coordinates", &PayloadGeom::coordinates)};
    }
};

}  // namespace backend
