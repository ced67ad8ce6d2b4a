#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// App-wide constants: the scene table, scene-state and game-session state keys, prompt keys, frame
// settings, analytics names and the shared enumerations.
struct AppConstants {
    // One scene of the table. Each accessor of `Scenes` returns a new record.
    struct SceneData {
        std::string BuildScene;                       // the scene's name in the build
        std::optional<std::string> AssetBundleScene;  // its asset-bundle key; none: build only
        bool IsUseAssetBundle = false;                // may be loaded from asset bundles
    };

    struct Scenes {
        // "Main" holds the app controller and every app-wide component.
        static SceneData Load() { return {"Main", std::nullopt, false}; }
        static SceneData GameSelector() { return {"GameSelector", std::nullopt, false}; }
        static SceneData AvatarCreator() { return {"AvatarCreator", std::nullopt, false}; }

        struct Games {
            static SceneData Gorillas() { return {"Gorillas", "GorillasScene", true}; }
            static SceneData Plumora() { return {"Plumora", "PlumoraScene", true}; }
            static SceneData Tumbra() { return {"Tumbra", "TumbraScene", true}; }
            static SceneData Dashvale() { return {"Dashvale", "DashvaleScene", true}; }
            static SceneData Nira() { return {"Nira Legacy", "NiraScene", true}; }
            // Gorillas, Plumora, Tumbra, Dashvale; Nira is not among them.
            static std::vector<SceneData> All() { return {Gorillas(), Plumora(), Tumbra(), Dashvale()}; }
        };
    };

    // Keys of the app's scene states; a game's key is also its game type's name and its launch
    // command in the app data.
    struct SceneStates {
        static constexpr const char* GameSelector = "GameSelector";
        static constexpr const char* AvatarCreator = "AvatarGame";
        struct Games {
            static constexpr const char* Gorillas = "GorillaGame";
            static constexpr const char* Plumora = "PlumoraGame";
            static constexpr const char* Tumbra = "Tumbra";
            static constexpr const char* Dashvale = "InfiniteRunnerGame";
        };
    };

    // Keys of the session state machine inside a game scene.
    struct GameStates {
        static constexpr const char* Reaction = "REACTION";
        static constexpr const char* Preview = "PREVIEW";
        static constexpr const char* FirstTime = "FIRST_TIME";
        static constexpr const char* Homepage = "HOMEPAGE";
        static constexpr const char* SpendableLocation = "SPENDABLE_LOCATION";
        static constexpr const char* CollectibleLocation = "COLLECTIBLE_LOCATION";
        static constexpr const char* CollectibleSaved = "COLLECTIBLE_SAVED";
    };

    // Keys of the prompt manager.
    struct Prompts {
        static constexpr const char* AppLocationPermission = "AppLocationPermission";
        static constexpr const char* DangerousAreas = "DangerousAreas";
        static constexpr const char* DeviceLocationPermission = "DeviceLocationPermission";
        static constexpr const char* Driving = "Driving";
        static constexpr const char* NoConnection = "NoConnection";
        static constexpr const char* PrivateProperty = "PrivateProperty";
        static constexpr const char* SafeAwareLocation = "SafeAwareLocation";
        static constexpr const char* SafeLocation = "SafeLocation";
        static constexpr const char* LocationPermissionDenied = "LocationPermissionDenied";
        // The camera-asking prompt is registered under this key.
        static constexpr const char* CameraPermissionAsk = "CameraPermissionDenied";
        static constexpr const char* CameraPermissionDontAsk = "CameraPermissionDontAsk";
    };

    struct Settings {
        static constexpr int Fps = 30;
        static constexpr float FixedTimeStep = 0.0334f;  // seconds
        // The reference screen size in pixels, portrait.
        static constexpr int Width = 750;
        static constexpr int Height = 1334;
    };

    // Names of analytics session ids.
    struct SessionNames {
        static constexpr const char* Game = "Game";
        static constexpr const char* ChallengePanel = "ChallengePanel";
        static constexpr const char* Pindrop = "Pindrop";
        static constexpr const char* Video = "Video";
    };

    // Screen names of analytics.
    struct ViewVisit {
        static constexpr const char* Preview = "preview";
        static constexpr const char* FirstTime = "firstCollectible";
        static constexpr const char* SpendableLocation = "spendableLocation";
        static constexpr const char* CollectibleLocation = "collectibleLocation";
        static constexpr const char* Homepage = "journalSpawn";
    };

    // The backend environment named by the host.
    enum class ZarvoAPIEnviroment { Develop = 0, Staging = 1, Production = 2 };
    enum class Permission { Disabled = 0, Enabled = 1, ShouldAsk = 2, Denied = 3, Granted = 4 };
    enum class ResourceType { Collectible = 0, Spendable = 1, Unknown = 2 };

    // "collectible" / "spendable" ignoring case; anything else is Unknown.
    static ResourceType GetResourceType(std::string_view resource);
    // Whether the first game scene of Scenes::Games::All whose build name is exactly sceneName may
    // be loaded from asset bundles; false when none is.
    static bool IsAssetBundleScene(std::string_view sceneName);
};

}  // namespace core
