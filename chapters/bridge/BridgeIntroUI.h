#pragma once
#include "chapters/core/NiraLocationGameIntroUI.h"

namespace chapters {

class IBridgeIntroUI {
public:
    virtual ~IBridgeIntroUI() = default;
};

// The Bridge intro: the chapter intro as it is.
class BridgeIntroUI : public NiraLocationGameIntroUI, public IBridgeIntroUI {};

}  // namespace chapters
