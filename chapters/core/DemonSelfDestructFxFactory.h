#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

// Makes the effect of a soldier destroying itself.
class DemonSelfDestructFxFactory : public KeyedSceneObjectFactory<NiraConstants::FactoryTypes::Particles::DemonSelfDestruct> {};

}  // namespace chapters
