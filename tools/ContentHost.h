#pragma once
#include <string>

#include "tools/TestBackend.h"

namespace tools {

// The folder of the games' content in the source tree (tools/content-data).
std::string DefaultContentDataFolder();

// Serves the games' content under "/content": one catalog ("catalog.json") with, per game of the
// games collection, the game's label (its definitions and images) and an images-only label
// ("<game>Images"), so a download can walk two labels with the definitions in the last:
//   Tumbra    Tumbra/Banner and one picture per chapter (Texture2D; also labelled TumbraImages),
//             the chapter game's records: Tumbra/Chapters/<chapter id> (TumbraDataCollectible),
//             Tumbra/Spendables/<spendable id> (TumbraDataSpendable), Tumbra/Environments/<type>
//             (TumbraDataEnvironment), Tumbra/Monsters/<monster id> (Monster) and
//             Tumbra/LevelUpTutorials (ListTumbraLevelUpTutorialDef)
//   Dashvale  Dashvale/Banner, its collectibles' pictures and definitions
//             (94feb90f-d06b-4d21-8072-214587506cb6 and ir-track-canyon), and the runner's own
//             records: Dashvale/GameplayData (DashvaleGameplayData), Dashvale/Segments/*
//             (TrackSegmentData), Dashvale/Powerups/<spendable id> (DashvaleDataSpendable),
//             Dashvale/Environments/RickshawRun (DashvaleEnvironmentData) and Dashvale/Templates/*
//             (Template)
// and the game tiles' pictures (GameTiles/<name>, PNG). The collectible ids are the backend's
// (tools/backend-data/app-data.json).
//
// `dataFolder` may also be a backend scenario (BackendScenarioFolder): its "content-data" folder
// then holds only the content files it changes, and every other file comes from the standing
// content. Returns the content host's URL, to give the content system as its host.
std::string ServeGameContent(TestBackend& backend,
                             const std::string& dataFolder = DefaultContentDataFolder());

}  // namespace tools
