#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

// Makes the effect of a fireball's end.
class FireballDeathFxFactory : public KeyedSceneObjectFactory<NiraConstants::FactoryTypes::Particles::FireballDeath> {};

}  // namespace chapters
