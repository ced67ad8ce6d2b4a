#pragma once
#include "chapters/core/ChapterFactory.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

class Player;

// Makes the player's own character.
class PlayerFactory : public KeyedComponentFactory<Player, NiraConstants::FactoryTypes::Characters::Player> {};

}  // namespace chapters
