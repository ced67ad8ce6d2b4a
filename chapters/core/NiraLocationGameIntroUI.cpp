/*
 * Puts an intro-video step between the end of the fade-in and the base panel's own follow-up; here
 * each step calls the next at once.
 */
#include "chapters/core/NiraLocationGameIntroUI.h"

#include "chapters/data/TumbraDataCollectible.h"

namespace chapters {

void NiraLocationGameIntroUI::SetCollectible(std::shared_ptr<session::DataCollectible> collectible) {
    // A collectible of another type casts to null, which also drops the one kept before.
    _collectible = std::dynamic_pointer_cast<TumbraDataCollectible>(std::move(collectible));
}

void NiraLocationGameIntroUI::PresentShowDone() { PlayIntroVideo(); }

// An override that plays a video has to reach PlayIntroVideoDone in the end, or the base panel
// never continues.
void NiraLocationGameIntroUI::PlayIntroVideo() { PlayIntroVideoDone(); }

void NiraLocationGameIntroUI::PlayIntroVideoDone() { location::LocationGameIntroUI::PresentShowDone(); }

void NiraLocationGameIntroUI::DoIntroVideoDone(const std::string& videoType) {
    if (videoType == "Intro") PlayIntroVideoDone();
}

}  // namespace chapters
