#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine::compat {

// One argument of a composite format: the value keeps its managed type, because the type decides
// how it prints ("True" for a bool, shortest round-trip text at float precision for a float).
class FormatArg {
public:
    using Value = std::variant<int32_t, int64_t, uint64_t, float, double, bool, std::string>;

    FormatArg(bool v) : _value(v) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(std::string v) : _value(std::move(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const char* v) : _value(std::string(v ? v : "")) {}
    FormatArg(char v) : _value(std::string(1, v)) {}

    // Integers keep the narrowest managed type that holds them all: 32-bit signed values print
    // like Int32 (hex width 8), wider signed like Int64, 64-bit unsigned like UInt64.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) : _value(Convert(v)) {}

    const Value& Get() const { return _value; }

private:
    template <class T>
    static Value Convert(T v) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4)
            return static_cast<int32_t>(v);
        else if constexpr (std::is_signed_v<T>)
            return static_cast<int64_t>(v);
        else if constexpr (sizeof(T) < 4)
            return static_cast<int32_t>(v);
        else if constexpr (sizeof(T) == 4)
            return static_cast<int64_t>(v);
        else
            return static_cast<uint64_t>(v);
    }

    Value _value;
};

}  // namespace engine::compat
