#pragma once
#include "session/data/DataEnvironment.h"
#include "session/data/ListData.h"

namespace session {

// The environment definitions of a game.
class ListDataEnvironment : public ListData<DataEnvironment> {
public:
    using ListData::ListData;
};

}  // namespace session
