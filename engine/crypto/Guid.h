#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// A 128-bit identifier in the runtime's text form: 32 lower-case hex digits in groups of
// 8-4-4-4-12. The bytes are kept in text order, so comparison follows the text (and matches the
// runtime's ordering, which compares its leading fields unsigned).
class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    // A random version-4 GUID (RFC 4122 variant).
    static Guid NewGuid();
    static Guid Empty() { return Guid(); }

    // "00000000-0000-0000-0000-000000000000" style.
    std::string ToString() const;
    // The 36-character form in either case, optionally in braces, with white space around;
    // anything else gives none.
    static std::optional<Guid> Parse(std::string_view text);

    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsEmpty() const { return *this == Guid(); }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace engine::crypto

template <>
struct std::hash<engine::crypto::Guid> {
    size_t operator()(const engine::crypto::Guid& g) const noexcept {
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes
        for (uint8_t b : g.Bytes()) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
