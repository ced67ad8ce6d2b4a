/*
 * Binds the fireball key to its component type; the making itself is left to
 * KeyedComponentFactory.
 */
#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class Fireball;

// Makes the fireballs.
class FireballFactory : public KeyedComponentFactory<Fireball, NiraConstants::FactoryTypes::Spendables::Fireball> {};

}  // namespace chapters
