#pragma once

namespace location {

// Something its owner sets up and cleans up explicitly, in a fixed order: the location bases,
// panels and behaviours. (The app core's interface of the same name lists `Cleanup` first.)
class ISetup {
public:
    virtual ~ISetup() = default;
    virtual void Setup() = 0;
    virtual void Cleanup() = 0;
};

}  // namespace location
