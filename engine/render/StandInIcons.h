#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Sprite;

// Pictograms drawn from simple shapes where an artist's button icon would be, so that a button
// reads as what it does.
enum class StandInIcon {
    Cart,         // a shop
    Bag,          // an inventory
    Head,         // a profile
    Help,         // a question mark: help pages
    Bars,         // a leaderboard
    ChevronUp,    // folds something up
    ChevronDown,  // unfolds it
    Coin,
    Crown,        // the first place
};

// The pictogram white on clear, so that an image's colour tints it; edges are smoothed over a
// pixel. Each call makes a sprite of its own (128 x 128 pixels, pivot at the centre, named after
// the pictogram).
std::shared_ptr<Sprite> StandInIconSprite(StandInIcon icon);

// A token in `color` with a white gem on it: the picture of a spendable that has none of its
// own. Drawn in its colours (not white), so that an image's white leaves it as it is and a grey
// dims it. 128 x 128 pixels, pivot at the centre, named "Token".
std::shared_ptr<Sprite> StandInTokenSprite(Color color);

}  // namespace engine
