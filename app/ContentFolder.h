#pragma once
#include <filesystem>

namespace app {

// Where gamelayer-host finds the app's built-in data (content/: data, localization, streaming
// assets) unless --content-dir names it: beside the executable, at <its folder>/../share/gamelayer/
// content. That is the installed layout (bin/gamelayer-host, share/gamelayer/content); the build
// tree has the same shape (build/<preset>/app/gamelayer-host, build/<preset>/share/gamelayer/content
// linked to the checkout's content/), so the working directory never matters.
std::filesystem::path ContentFolderBeside(const std::filesystem::path& executable);

// The running program's own file; empty when the system does not say.
std::filesystem::path RunningExecutable();

}  // namespace app
