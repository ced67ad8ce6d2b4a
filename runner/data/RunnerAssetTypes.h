#pragma once

namespace runner {

// Registers the runner's record types with the current engine's asset types: "TrackSegmentData",
// "ComboData", "DashvaleGameplayData", and the power-up data and the theme as kinds of the
// session's "DataSpendable" and "DataEnvironment", so loads of those bases find them.
void RegisterRunnerAssetTypes();

}  // namespace runner
