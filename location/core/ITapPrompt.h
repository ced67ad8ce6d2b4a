#pragma once

namespace location {

// Something that can show and hide a "tap here" marker.
class ITapPrompt {
public:
    virtual ~ITapPrompt() = default;
    virtual void ShowTapPrompt() = 0;
    virtual void HideTapPrompt() = 0;
};

}  // namespace location
