#pragma once
#include "session/data/DataSpendable.h"
#include "session/data/ListData.h"

namespace session {

// The spendable definitions of an inventory group.
class ListDataSpendable : public ListData<DataSpendable> {
public:
    using ListData::ListData;
};

}  // namespace session
