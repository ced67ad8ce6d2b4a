#pragma once
#include <array>

namespace core {

// Every file the app plays or loads from the streaming-assets folder (content/streaming), as
// paths below that folder. Code names these constants, so the list cannot miss one; a test
// checks that each file is there.
struct StreamingAssets {
    // The loading screen's looping animation (made by tools/main/LoadingAnimationMain.cpp).
    static constexpr const char* LoadingAnimation = "/LoadingAnimation.mp4";
    // The guest's sign-up trailer over a game.
    static constexpr const char* GuestTrailer = "/SignupOpt/OnTokenKeyClick.mp4";

    static constexpr std::array<const char*, 2> All = {LoadingAnimation, GuestTrailer};
};

}  // namespace core
