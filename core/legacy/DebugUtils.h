#pragma once
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Object;
}

namespace core {

// Logging entry points of the older code, kept so its calls compile; they write nothing.
struct DebugUtils {
    static void Log(const std::string& /*text*/, engine::Object* /*context*/ = nullptr) {}
    static void LogError(const std::string& /*text*/, engine::Object* /*context*/ = nullptr) {}
    static void ColorLog(const std::string& /*text*/, const engine::Color& /*colour*/,
                         engine::Object* /*context*/ = nullptr) {}
};

}  // namespace core
