#pragma once

namespace location {

// Whether a UI element is selected in the current event system (a press on a button selects it,
// a press on nothing clears it), so that the press belongs to the UI and not to the AR scene.
bool IsUIElementSelected();

}  // namespace location
