#include "avatar/parts/AvatarWardrobe.h"

#include "engine/core/Engine.h"

namespace avatar {

namespace {
struct WardrobeStatics {
    engine::Delegate<void(IAvatarPart*)> onPartEquipped;
};
}  // namespace

engine::Delegate<void(IAvatarPart*)>& AvatarWardrobe::OnPartEquipped() {
    return engine::Engine::Current().GetRegistry().Get<WardrobeStatics>().onPartEquipped;
}

void AvatarWardrobe::PartEquipped(IAvatarPart* part) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    auto& event = e->GetRegistry().Get<WardrobeStatics>().onPartEquipped;
    if (event) event(part);
}

}  // namespace avatar
