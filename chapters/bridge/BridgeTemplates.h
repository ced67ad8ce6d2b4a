#pragma once

namespace chapters {

// The key of the Bridge chapter's object, as its chapter definition's `CollectTemplate` names it.
inline constexpr const char* BridgeChapterTemplate = "BridgeChapter";

// Registers the Bridge chapter object (the chapter object with its manager, gameplay, demons,
// soldiers, the scrolling level with its lanes and the chapter's canvas with the HUD and panels)
// and the chapter core's templates it spawns, where they are not registered yet.
void RegisterBridgeTemplates();

}  // namespace chapters
