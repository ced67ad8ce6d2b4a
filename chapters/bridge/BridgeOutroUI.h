#pragma once
#include "chapters/core/NiraLocationGameOutroUI.h"

namespace chapters {

class IBridgeOutroUI {
public:
    virtual ~IBridgeOutroUI() = default;
};

// The Bridge outro: the chapter outro as it is.
class BridgeOutroUI : public NiraLocationGameOutroUI, public IBridgeOutroUI {};

}  // namespace chapters
