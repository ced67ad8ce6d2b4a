#pragma once
#include <string>
#include <string_view>

namespace engine::crypto {

// Digests of raw bytes as hex text, in the case the system's callers compare against:
// SHA-256 in 64 upper-case digits, MD5 in 32 lower-case digits. A failing digest logs an error
// and gives an empty string.
std::string Sha256Hex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);

}  // namespace engine::crypto
