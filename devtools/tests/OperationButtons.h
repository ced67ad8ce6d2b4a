#pragma once
#include <cstddef>
#include <utility>

#include "engine/gui/ImmediateGui.h"

namespace devtools {

// One immediate-mode button for each of a test component's argument-less operations, drawn in
// the table's order; a pressed button runs its operation.
template <class T>
using OperationButton = std::pair<const char*, void (T::*)()>;

template <class T, size_t N>
void DrawOperationButtons(T* owner, const OperationButton<T> (&buttons)[N]) {
    for (const auto& [label, operation] : buttons)
        if (engine::gui::Button(label)) (owner->*operation)();
}

}  // namespace devtools
