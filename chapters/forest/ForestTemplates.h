#pragma once

namespace chapters {

// The key of the Forest chapter's object, as its chapter definition's `CollectTemplate` names it.
inline constexpr const char* ForestChapterTemplate = "ForestChapter";
// The key of the Forest's herb.
inline constexpr const char* ForestHerbTemplate = "ForestHerb";

// Registers the Forest chapter object (manager, gameplay with the candidate places of the herbs,
// the Lens, the cauldron's effects with the three progress herbs and the two speech bubbles, and
// the chapter's canvas with the HUD, its countdown and the panels) and the herb.
void RegisterForestTemplates();

}  // namespace chapters
