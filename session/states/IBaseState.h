#pragma once

namespace session {

// A session state whose game the machine starts once the state has entered.
class IBaseState {
public:
    virtual ~IBaseState() = default;
    virtual void StartGame() = 0;
};

}  // namespace session
