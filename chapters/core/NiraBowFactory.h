#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class BowFXController;

// Makes the heroine's bow effect.
class NiraBowFactory : public KeyedComponentFactory<BowFXController, NiraConstants::FactoryTypes::Spendables::BowArrow> {};

}  // namespace chapters
