#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// The bytes of a text body as sent (UTF-8 as given).
inline std::vector<uint8_t> Utf8Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The avatar requests answer locally while the offline store reports no connection.
bool IsOffline();

// The "Authorization" value for a token ("Bearer " alone when there is none).
inline std::string BearerValue(const std::string& token) { return "Bearer " + token; }

}  // namespace backend
