#pragma once
#include "chapters/core/NiraLocationGameOutroUI.h"
#include "chapters/goldencircle/IGoldenCircleGameplayUI.h"

namespace chapters {

// The chapter's outro panel: the chapter outro as it is.
class GoldenCircleOutroUI : public NiraLocationGameOutroUI, public IGoldenCircleOutroUI {};

}  // namespace chapters
