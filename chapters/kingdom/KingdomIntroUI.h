#pragma once
#include "chapters/core/NiraLocationGameIntroUI.h"

namespace chapters {

class IKingdomIntroUI {
public:
    virtual ~IKingdomIntroUI() = default;
};

// The Kingdom's intro panel: the chapter intro as it is.
class KingdomIntroUI : public NiraLocationGameIntroUI, public IKingdomIntroUI {};

}  // namespace chapters
