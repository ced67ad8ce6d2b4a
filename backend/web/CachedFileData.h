#pragma once
#include <string>

namespace backend {

// The answer of a cached file request: where the cached file is.
struct CachedFileData {
    std::string localPath;
};

}  // namespace backend
