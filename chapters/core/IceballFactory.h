/*
 * Binds the iceball key to its component type; the making itself is left to KeyedComponentFactory.
 */
#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class Iceball;

// Makes the iceballs.
class IceballFactory : public KeyedComponentFactory<Iceball, NiraConstants::FactoryTypes::Spendables::Iceball> {};

}  // namespace chapters
