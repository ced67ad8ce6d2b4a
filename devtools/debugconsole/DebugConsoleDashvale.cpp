/*
 * Adds the session pages once the wait for game data ends.
 */
#include "devtools/debugconsole/DebugConsoleDashvale.h"

namespace devtools {

engine::Routine DebugConsoleDashvale::CreateOptionsCr() {
    co_await WaitForGameData();
    AddSessionPages();
}

}  // namespace devtools
