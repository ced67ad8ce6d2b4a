#pragma once

namespace session {

// Registers the content definition types with the current engine's asset types, so that content
// bundles can hold them as JSON records: "DataCollectible", "DataSpendable", "DataEnvironment"
// and "DataAudio". A game registers its own derived kinds with those as bases.
void RegisterDefinitionAssetTypes();

}  // namespace session
