#pragma once

namespace host {

// The video recorders as the legacy bridge's clean-ups reach them. The recorders belong to the
// video subsystem, not built yet; its manager component will implement this and is found in the
// loaded scenes. Until then there is nothing to clear.
class IRecordersManager {
public:
    virtual ~IRecordersManager() = default;
    // Clears the recording flag and the manual, reaction and automatic recorders.
    virtual void Clear() = 0;
};

}  // namespace host
