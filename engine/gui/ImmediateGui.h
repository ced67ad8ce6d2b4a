#pragma once
#include <string>
#include <vector>

namespace engine::gui {

// An immediate-mode interface: components draw labels and buttons every frame (from their
// each-frame or late-frame hook); a button reports a press on the frame after one was asked for
// it. The record of the frame's drawing lives in the current engine's registry.

void Label(const std::string& text);
// True once, on the first draw of a button with this text after a press was queued for it.
bool Button(const std::string& text);

struct DrawnItem {
    bool isButton = false;
    std::string text;
};

// What the last completed frame drew, in drawing order (the current frame's drawing while no
// frame has completed).
std::vector<DrawnItem> LastFrame();

// Queues a press for the button with this text. False, with the reason in `error`, when the last
// frame drew no such button.
bool Press(const std::string& text, std::string* error = nullptr);

}  // namespace engine::gui
