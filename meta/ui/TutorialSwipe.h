#pragma once

namespace meta {

// The page swipe of the paged pictures, read from touch 0 once per frame: the screen x where the
// touch began is kept in `dragStartX`; when it ends further than `threshold` (a part of the
// screen width) from there, the answer is +1 for a swipe to the left (the next page) or -1 for
// one to the right (the previous page). Any other frame, and a screen without width, answer 0.
struct TutorialSwipe {
    static int Read(float& dragStartX, float threshold);
};

}  // namespace meta
