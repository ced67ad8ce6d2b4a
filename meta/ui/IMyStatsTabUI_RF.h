#pragma once
#include <functional>

namespace meta {

// A tab of the stats screen that can take and give up the focus look.
class IMyStatsTabUI_RF {
public:
    virtual ~IMyStatsTabUI_RF() = default;
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
    virtual void ShowTab(std::function<void()> callback) = 0;
    virtual void HideTab() = 0;
};

}  // namespace meta
