/*
 * Reads coordinates by position with a bounds check.
 */
#include "backend/payloads/PayloadGeom.h"

#include "engine/core/Log.h"

namespace backend {

namespace {
double Element(const std::vector<double>& values, size_t index) {
    // With one element, 5.0, Lat gives 5.0 while Lng logs and gives 0.
    if (index < values.size()) return values[index];
    engine::Debug::LogError("Index was outside the bounds of the array.");
    return 0;
}
}  // namespace

double PayloadGeom::Lat() const {
    return Element(coordinates, 0);
}
double PayloadGeom::Lng() const {
    return Element(coordinates, 1);
}

}  // namespace backend
