#pragma once
#include "chapters/core/NiraLocationGameOutroUI.h"

namespace chapters {

class ITrainingOutroUI {
public:
    virtual ~ITrainingOutroUI() = default;
};

// The Training chapter's outro screen: the chapter outro with nothing of its own.
class TrainingOutroUI : public NiraLocationGameOutroUI, public ITrainingOutroUI {};

}  // namespace chapters
