#pragma once
#include "engine/core/Component.h"
#include "location/core/ITapPrompt.h"

namespace location {

// A pulsing "tap here" marker: grows in and shrinks out over a third of a second with an
// overshooting ease. Disables itself once shrunk to nothing; held at full size while shown.
class TapPromptUI : public engine::Component, public ITapPrompt {
public:
    static constexpr float Speed = 3;

    float _phase = 0;  // 0 (gone) to 1 (full size)
    float _speed = 0;  // change of phase per second

    void ShowTapPrompt() override;
    void HideTapPrompt() override;

protected:
    void EachFrame() override;
};

}  // namespace location
