#pragma once
#include <string>

namespace legacymap {

// A map service's answer to a report: whether it failed, and why.
struct MapStatus {
    bool IsError = false;
    std::string Message;
};

}  // namespace legacymap
