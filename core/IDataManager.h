#pragma once
#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

// A data manager tells its subscribers when the user's data or the audio settings changed.
class IDataManager : public virtual IComponentSetup {
public:
    using DataHandler = engine::Handler<void(IDataManager&)>;

    virtual void AddOnUpdateUserData(DataHandler handler) = 0;
    virtual void RemoveOnUpdateUserData(const DataHandler& handler) = 0;
    virtual void AddOnUpdateAudioData(DataHandler handler) = 0;
    virtual void RemoveOnUpdateAudioData(const DataHandler& handler) = 0;
    virtual void UpdateUserData() = 0;
    virtual void UpdateAudioData() = 0;
};

}  // namespace core
