#pragma once
#include <string>

namespace legacymap {

// The answer of a bad-point report: whether it failed, and why.
struct MapStatus {
    bool IsError = false;
    std::string Message;
};

}  // namespace legacymap
