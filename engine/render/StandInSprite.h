#pragma once
#include <memory>

namespace engine {

class Sprite;

// A round stand-in picture, white on clear so that an image's colour tints it: the ring of
// radial timers and focus marks where an artist's sprite would be. `innerRadius` is the hole's
// radius as a fraction of the outer one (0 gives a disc); the edges are smoothed over a pixel.
// Each call makes a sprite of its own (128 x 128 pixels, pivot at the centre).
std::shared_ptr<Sprite> StandInRingSprite(float innerRadius);

// A stand-in pointing hand, white on clear with grey outlines: a raised index finger whose tip
// touches the picture's top edge, over a palm with the thumb at its left. Sized for a tall image
// (64 x 224 pixels, pivot at the centre); an image's colour tints it.
std::shared_ptr<Sprite> StandInHandSprite();

}  // namespace engine
