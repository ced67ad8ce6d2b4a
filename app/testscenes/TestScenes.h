#pragma once

namespace app::testscenes {

// Registers the tests-only scenes with the current engine ("tests/LocationControls",
// "DashvaleTest", "AvatarCreatorScreenTest", "tests/ChapterArena"), and lends the legacy test game
// to the scene "Nira Legacy".
void Register();

}  // namespace app::testscenes
