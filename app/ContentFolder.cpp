#include "app/ContentFolder.h"

#include <filesystem>

namespace app {

std::filesystem::path ContentFolderBeside(const std::filesystem::path& executable) {
    return (executable.parent_path().parent_path() / "share" / "gamelayer" / "content").lexically_normal();
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    // Linux names it here, with every link resolved.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace app
