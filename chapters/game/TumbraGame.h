#pragma once

namespace chapters {

// Installs the chapter game's session machine and states into the "Tumbra" scene of the current
// engine (in place of the framework's), and has the scene's content load bring the chapter
// templates' tunable records with it. Call it beside `RegisterTumbraScene`.
void RegisterTumbraGame();

}  // namespace chapters
