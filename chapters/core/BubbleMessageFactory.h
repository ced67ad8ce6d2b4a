#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

// Makes the heroine's speech bubbles.
class BubbleMessageFactory : public KeyedSceneObjectFactory<NiraConstants::FactoryTypes::UI::BubbleMessage> {};

}  // namespace chapters
