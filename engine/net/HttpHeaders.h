#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// Header lines in the order they were added or received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header named `name` (case-insensitive), empty when absent.
std::string FindHeader(const HttpHeaders& headers, const std::string& name);
bool HasHeader(const HttpHeaders& headers, const std::string& name);

}  // namespace engine::net
