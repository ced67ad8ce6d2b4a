#pragma once
#include "devtools/debugconsole/DebugConsoleSessionGame.h"

namespace devtools {

// The runner's pages: wheel of fortune and spendable tokens.
class DebugConsoleDashvale : public DebugConsoleSessionGame {
protected:
    engine::Routine CreateOptionsCr() override;
};

}  // namespace devtools
