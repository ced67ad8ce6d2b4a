#pragma once

namespace host {

// A game scene's AR controller as the legacy bridge's clean-ups reach it. It belongs to the
// location and AR subsystem, not built yet; its component will implement this and is found in the
// loaded scenes. Until then no AR runs and there is nothing to stop.
class IARController {
public:
    virtual ~IARController() = default;
    // Ends a running AR scene; nothing when none runs.
    virtual void StopAR() = 0;
};

}  // namespace host
