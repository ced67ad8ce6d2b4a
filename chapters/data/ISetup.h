#pragma once

namespace location {

// Something its owner sets up and cleans up explicitly. The location framework's own interface:
// `Setup` comes first here, unlike the app core's `core::ISetup`.
class ISetup {
public:
    virtual ~ISetup() = default;
    virtual void Setup() = 0;
    virtual void Cleanup() = 0;
};

}  // namespace location
