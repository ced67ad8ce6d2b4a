#pragma once

namespace engine {

class RectTransform;

// Runs the layout system over a subtree: sizes are gathered bottom-up and applied top-down,
// the horizontal axis before the vertical. Marked layouts are rebuilt in the frame's Render
// phase (and by `Canvas::ForceUpdateCanvases`).
class LayoutRebuilder {
public:
    // Lays out `layoutRoot` and what it controls now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Queues the outermost layout group above `rect` (or `rect` itself when it controls a
    // layout) for the next canvas update. Ignored while a layout pass is running.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

// Reads what the layout elements on an object ask for, as a layout group would.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace engine
