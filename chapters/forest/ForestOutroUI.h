#pragma once
#include "chapters/core/NiraLocationGameOutroUI.h"
#include "engine/core/Routine.h"

namespace chapters {

// The Forest outro: from the badges straight to the end of the summary, with no experience step.
class ForestOutroUI : public NiraLocationGameOutroUI {
public:
    void Cleanup() override;

protected:
    void ShowSpendablesReceived() override;
    void ShowBadgesDone() override;

private:
    engine::RoutineHandle _crWaitForSequenceToFinish;
};

}  // namespace chapters
