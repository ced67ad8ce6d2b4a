#pragma once
#include <memory>

#include "core/ui/prompts/PromptUI.h"

namespace core {

struct TimedAction;

// A prompt that closes itself: once faded in it stays `durationHold` seconds of game time (3 s),
// timed by the update dispatcher, then fades out and ends its cycle.
class PromptHoldUI : public PromptUI {
public:
    PromptHoldUI() = default;
    PromptHoldUI(const PromptHoldUI& other);

    // Also cancels a pending hold, so a cleaned-up prompt is not called back later.
    void Cleanup() override;
    // Hidden at once, the cycle ended and the pending hold cancelled.
    void ClearPrompt() override;

protected:
    virtual float durationHold() const { return 3; }
    virtual void HoldOnScreen();
    virtual void HoldOnScreenDone();
    void ShowPromptDone() override;

private:
    void TimedActionCancel();

    // The pending hold belongs to this instance: a copy of the prompt starts without one.
    struct HeldAction {
        std::shared_ptr<TimedAction> action;
        HeldAction() = default;
        HeldAction(const HeldAction&) {}
        HeldAction& operator=(const HeldAction&) { return *this; }
    };
    HeldAction timedAction;
};

}  // namespace core
