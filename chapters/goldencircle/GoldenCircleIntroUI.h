#pragma once
#include "chapters/core/NiraLocationGameIntroUI.h"
#include "chapters/goldencircle/IGoldenCircleGameplayUI.h"

namespace chapters {

// The chapter's intro panel: the chapter intro as it is.
class GoldenCircleIntroUI : public NiraLocationGameIntroUI, public IGoldenCircleIntroUI {};

}  // namespace chapters
