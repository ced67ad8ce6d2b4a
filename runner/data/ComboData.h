#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace runner {

enum class ComboType : std::int32_t { Jump = 0, Slide = 1, Speed = 2 };

// One combo of the track: the move it asks for and the points each coin gives while it runs.
class ComboData {
public:
    ComboType Type = ComboType::Jump;
    std::string DisplayName = "Combo";  // kept for authors; nothing reads it
    int Multiplier = 2;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    static constexpr auto JsonFields() {
        using T = ComboData;
        return std::tuple{engine::json::Field("Type", &T::Type), engine::json::Field("DisplayName", &T::DisplayName),
                          engine::json::Field("Multiplier", &T::Multiplier)};
    }

private:
    std::string _name;
};

}  // namespace runner
