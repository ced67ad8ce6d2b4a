#pragma once
#include "engine/core/Component.h"

namespace devtools {

// The editor's fly camera. The app has no editor, so it removes itself as soon as it exists.
class EditorCameraController : public engine::Component {
public:
    void WhenCreated() override;
};

}  // namespace devtools
