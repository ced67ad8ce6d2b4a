#pragma once

namespace app::testscenes {

// Registers the tests-only scenes with the current engine ("tests/LocationControls",
// "DashvaleTest", "AvatarCreatorScreenTest", "tests/ChapterArena").
void Register();

}  // namespace app::testscenes
