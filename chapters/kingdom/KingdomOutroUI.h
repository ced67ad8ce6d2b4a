#pragma once
#include "chapters/core/NiraLocationGameOutroUI.h"

namespace chapters {

class IKingdomGameUIOutro {
public:
    virtual ~IKingdomGameUIOutro() = default;
};

// The Kingdom's outro panel: the chapter outro as it is.
class KingdomOutroUI : public NiraLocationGameOutroUI, public IKingdomGameUIOutro {};

}  // namespace chapters
