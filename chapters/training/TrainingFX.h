#pragma once
#include "engine/core/Component.h"

namespace chapters {

// Marks the Training chapter's effects in its scene; it has no behaviour.
class TrainingFX : public engine::Component {};

}  // namespace chapters
