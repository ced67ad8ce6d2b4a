#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/HttpHeaders.h"

namespace engine::net {

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), as a URI data string.
std::string EscapeDataString(std::string_view text);
// An application/x-www-form-urlencoded body: spaces as '+', the rest as `EscapeDataString`.
std::string FormUrlEncode(const HttpHeaders& fields);
// The absolute file URI of a local path ("file:///a/b%20c.png"), as a file download or a local
// read takes it.
std::string FileUri(const std::filesystem::path& path);

}  // namespace engine::net
