#pragma once
#include "chapters/core/NiraLocationGameIntroUI.h"

namespace chapters {

class ITrainingIntroUI {
public:
    virtual ~ITrainingIntroUI() = default;
};

// The Training chapter's intro screen: the chapter intro with nothing of its own.
class TrainingIntroUI : public NiraLocationGameIntroUI, public ITrainingIntroUI {};

}  // namespace chapters
