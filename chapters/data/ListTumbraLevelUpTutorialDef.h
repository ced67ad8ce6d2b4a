#pragma once
#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "session/data/ListData.h"

namespace chapters {

// The level-up tutorials of the chapter game, one per chapter level from 0. As content it is a
// JSON array of tutorial records.
class ListTumbraLevelUpTutorialDef : public session::ListData<backend::TumbraLevelUpTutorialDef> {
public:
    using ListData::ListData;
};

}  // namespace chapters
