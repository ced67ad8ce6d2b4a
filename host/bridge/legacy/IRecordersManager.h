#pragma once

namespace host {

// The video recorders as the legacy bridge's clean-ups reach them. The recorders belong to the
// video subsystem, above this layer: its `video::RecordersManager` component implements this and
// is found in the loaded scenes (it lives in "Main").
class IRecordersManager {
public:
    virtual ~IRecordersManager() = default;
    // Clears the recording flag and the manual, reaction and automatic recorders.
    virtual void Clear() = 0;
};

}  // namespace host
