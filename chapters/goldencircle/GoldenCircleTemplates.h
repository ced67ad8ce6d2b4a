#pragma once

namespace chapters {

// Registers the GoldenCircle chapter object under "GoldenCircleChapter", the key its chapter
// definition's `CollectTemplate` names.
void RegisterGoldenCircleTemplates();

}  // namespace chapters
