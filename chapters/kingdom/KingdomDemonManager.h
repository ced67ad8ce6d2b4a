#pragma once
#include "chapters/goldencircle/GoldenCircleDemonManager.h"

namespace chapters {

// The Kingdom's demons come as GoldenCircle's do.
class KingdomDemonManager : public GoldenCircleDemonManager {};

}  // namespace chapters
