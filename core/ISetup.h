#pragma once

namespace core {

// Something its owner sets up and cleans up explicitly, in a fixed order.
class ISetup {
public:
    virtual ~ISetup() = default;
    virtual void Cleanup() = 0;
    virtual void Setup() = 0;
};

}  // namespace core
