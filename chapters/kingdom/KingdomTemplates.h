#pragma once

namespace chapters {

// Registers the Kingdom chapter object under "KingdomChapter", the key its chapter definition's
// `CollectTemplate` names.
void RegisterKingdomTemplates();

}  // namespace chapters
