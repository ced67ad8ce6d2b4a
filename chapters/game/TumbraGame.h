#pragma once

namespace chapters {

// Installs the chapter game's session machine and states into the "Tumbra" scene of the current
// engine (in place of the framework's). Call it beside `RegisterTumbraScene`.
void RegisterTumbraGame();

}  // namespace chapters
