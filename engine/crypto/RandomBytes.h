#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::crypto {

// n cryptographically random bytes from OpenSSL. Should OpenSSL fail, an error is logged and the
// bytes come from std::random_device instead, so callers (GUIDs) always get their bytes.
std::vector<uint8_t> RandomBytes(size_t n);

}  // namespace engine::crypto
