#pragma once
#include "chapters/core/NiraLocationGameIntroUI.h"

namespace chapters {

// The Forest intro: the chapter intro as it is.
class ForestIntroUI : public NiraLocationGameIntroUI {};

}  // namespace chapters
