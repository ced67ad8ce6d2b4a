#pragma once

namespace chapters {

// Registers the chapter game's content records with the current engine's asset types, derived
// from the session's kinds where they are definitions: "TumbraDataCollectible",
// "TumbraDataSpendable", "TumbraDataEnvironment", "Monster" and "ListTumbraLevelUpTutorialDef" (a
// JSON array of level-up tutorials).
void RegisterChapterAssetTypes();

}  // namespace chapters
