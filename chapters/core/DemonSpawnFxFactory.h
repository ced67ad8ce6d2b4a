#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

// Makes the effect of a demon or soldier appearing.
class DemonSpawnFxFactory : public KeyedSceneObjectFactory<NiraConstants::FactoryTypes::Particles::DemonSpawn> {};

}  // namespace chapters
