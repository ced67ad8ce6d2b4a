#pragma once
#include "devtools/debugconsole/DebugConsoleSessionGame.h"

namespace devtools {

// The chapter game's pages: wheel of fortune, spendable tokens and experience.
class DebugConsoleTumbraRefactor : public DebugConsoleSessionGame {
public:
    void DoCoinsSet(int coins);

protected:
    engine::Routine CreateOptionsCr() override;
};

}  // namespace devtools
