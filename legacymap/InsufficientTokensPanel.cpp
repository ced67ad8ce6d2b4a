#include "legacymap/InsufficientTokensPanel.h"

#include "engine/core/Engine.h"

namespace legacymap {

namespace {
struct InsufficientTokensPanelStatics {
    engine::Delegate<void()> onInsufficientPanelReturnToMap;
};
}  // namespace

engine::Delegate<void()>& InsufficientTokensPanel::OnInsufficientPanelReturnToMap() {
    return engine::Engine::Current().GetRegistry().Get<InsufficientTokensPanelStatics>().onInsufficientPanelReturnToMap;
}

}  // namespace legacymap
