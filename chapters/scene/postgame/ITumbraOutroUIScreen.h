#pragma once
#include <memory>

#include "engine/core/Delegate.h"

namespace chapters {

// The marker of a post-game screen record. The flow names it `ITumbraOutroUIData`; it lives here
// so that the screens, which the flow holds, can take records without knowing the flow.
class ITumbraOutroUIData {
public:
    virtual ~ITumbraOutroUIData() = default;
};

// One screen of the post-game flow: it reports its action and advance buttons through the two
// callbacks the flow sets, shows a record of its kind and hides itself when deactivated.
class ITumbraOutroUIScreen {
public:
    virtual ~ITumbraOutroUIScreen() = default;
    virtual void SetOnScreenActionButtonSelected(engine::Delegate<void()> callback) = 0;
    virtual void SetOnScreenAdvanceButtonSelected(engine::Delegate<void()> callback) = 0;
    virtual void ActivateScreen(const std::shared_ptr<ITumbraOutroUIData>& data, bool isWin, bool isFinalScreen) = 0;
    virtual void DeactivateScreen() = 0;
};

}  // namespace chapters
