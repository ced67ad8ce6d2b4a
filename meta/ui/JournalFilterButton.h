#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace meta {

// A filter tab of the journal: a button whose underline marks the chosen filter.
class JournalFilterButton : public engine::Button {
public:
    engine::Ref<engine::SceneObject> _line;

    bool ToggleEnabled() const;
    void SetToggleEnabled(bool enabled);
};

}  // namespace meta
