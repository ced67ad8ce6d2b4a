#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

// Makes the effect of a demon or soldier dying.
class DemonDeathFxFactory : public KeyedSceneObjectFactory<NiraConstants::FactoryTypes::Particles::DemonDeath> {};

}  // namespace chapters
