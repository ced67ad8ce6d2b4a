/*
 * Ties the heroine's class to her character key; a forward declaration is enough here.
 */
#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class Nira;

// Makes the heroine.
class NiraFactory : public KeyedComponentFactory<Nira, NiraConstants::FactoryTypes::Characters::Nira> {};

}  // namespace chapters
