#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace runner {

// The combo display: the steps of a running combo ("{0}/{1}") or its result, "DONE!" or "OOPS!",
// which hides itself 2 s later.
class ComboStatus : public engine::Component {
public:
    enum class DisplayMode : std::int32_t { Count = 0, Result = 1 };
    static constexpr float _resultShowDuration = 2;

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _resultText;

    void Show(DisplayMode mode);
    void ShowCount(int count, int maximum);
    void ShowResult(bool completed);
    void Hide();

private:
    engine::Routine HideLater();
    void CancelPendingHide();

    engine::RoutineHandle _hideCr;
};

}  // namespace runner
