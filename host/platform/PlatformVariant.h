#pragma once

namespace engine {
class SceneObject;
}

namespace host {

class PlatformService;

// Which platform service the app makes: the build's platform. The C entry points and the host
// simulator choose; a fresh engine selects Android, behind which host messages reach the
// engine's host channel.
enum class PlatformVariant { Android, IOS, Editor };

PlatformVariant SelectedPlatformVariant();
void SelectPlatformVariant(PlatformVariant variant);

// Adds the platform service of `variant` to `object` (neither set up nor subscribed to).
PlatformService* AddPlatformService(engine::SceneObject& object, PlatformVariant variant = SelectedPlatformVariant());

}  // namespace host
