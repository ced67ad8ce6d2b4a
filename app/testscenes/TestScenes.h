#pragma once

namespace app::testscenes {

// Registers the tests-only scenes with the current engine ("tests/LocationControls",
// "DashvaleTest", "AvatarCreatorScreenTest").
void Register();

}  // namespace app::testscenes
