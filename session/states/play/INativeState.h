#pragma once

namespace session {

// Marks the session states that run no game of their own.
class INativeState {
public:
    virtual ~INativeState() = default;
};

}  // namespace session
