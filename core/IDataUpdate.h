#pragma once

namespace core {

class IDataManager;

// A receiver of data updates.
class IDataUpdate {
public:
    virtual ~IDataUpdate() = default;
    virtual void UpdateData(IDataManager& dataManager) = 0;
};

}  // namespace core
