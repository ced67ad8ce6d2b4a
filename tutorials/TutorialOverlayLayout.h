#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace tutorials {

// The default layout of the tutorial overlays (what an editor would have authored): a hidden
// full-screen canvas with a canvas group, a dialog with title, message and next button, a skip
// button (with its two places when pointed), and for pointed overlays an arrow whose tail carries the point the
// dialog attaches to. The arrow sprite points down at zero rotation, its pivot at the tip.
struct TutorialOverlayLayout {
    struct Parts {
        engine::RectTransform* dialog = nullptr;
        engine::Text* title = nullptr;
        engine::Text* message = nullptr;
        engine::Button* next = nullptr;
        engine::Button* skip = nullptr;
        engine::RectTransform* arrow = nullptr;
        engine::RectTransform* anchor = nullptr;  // the arrow's tail, or the topic dialog's place
        engine::RectTransform* skipPosition = nullptr;
        engine::RectTransform* skipBackupPosition = nullptr;
        engine::Image* avatar = nullptr;
    };

    // Sorting order of the overlays: above the screens they explain.
    static constexpr int SortingOrder = 900;

    // Builds the overlay on `root`; `pointed` adds the arrow, otherwise the anchor is the topic
    // dialog's fixed place. `avatar` adds the avatar image beside the dialog.
    static Parts Build(engine::SceneObject& root, bool pointed, bool avatar = false);
};

}  // namespace tutorials
