#pragma once
#include <string>

#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace tools {

// Registers the media the backend hosts for collectibles: the main image
// "/images/collectibles/<id>.png" and the videos "/game_assets/<game>/collectibles/<id>/videos/
// intro.mp4" and ".../outro.mp4". A collectible may have files of its own in `dataFolder`
// ("collectible-<id>.png", "collectible-video-<id>-intro.mp4", "collectible-video-<id>-outro.mp4");
// every other one gets the shared "collectible.png" or "collectible-video.mp4". Files are read at
// request time from the first of AnswerFolders(dataFolder) that holds one; a missing one answers
// 500 and logs an error naming it.
void AddCollectibleMediaRoutes(TestBackend& backend, const std::string& dataFolder = DefaultBackendDataFolder());

}  // namespace tools
