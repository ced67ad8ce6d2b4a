#pragma once
#include <optional>
#include <string>

namespace backend {

// The app's built-in data files (content/data beside the streaming assets): data assets that an
// editor would have stored with the app, read as JSON records.
struct BuiltInData {
    // The file's path in the built-in data folder of the current engine.
    static std::string Path(const std::string& fileName);
    // The file's text; none (logged) when it cannot be read.
    static std::optional<std::string> Read(const std::string& fileName);
    static bool Exists(const std::string& fileName);
};

}  // namespace backend
