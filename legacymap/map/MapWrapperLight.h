#pragma once
#include <functional>
#include <string>

#include "core/ComponentSetup.h"
#include "core/LatLng.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/maps/MapTypes.h"
#include "legacymap/map/MapStatus.h"

namespace engine::maps {
class MapsService;
class PlayableLocationsService;
}  // namespace engine::maps

namespace legacymap {

// The lean map component: loads the map around its coordinate and reports bad playable
// locations; no camera, ground, styles or labels.
class MapWrapperLight : public core::ComponentSetup {
public:
    MapWrapperLight();

    core::LatLng LatLng;

    engine::Delegate<void()> OnInit;
    engine::Delegate<void()> OnErrorUnsupportedClientVersion;

    const std::string& ApiKey() const { return _apiKey; }
    void SetApiKey(std::string key) { _apiKey = std::move(key); }

    void Disable() override;
    virtual void CleanupMapService();
    virtual void SetupMapService();

    void Init();
    void LoadMap();
    void UpdateLatLng();
    void UnloadMap() { CleanupMapService(); }
    void ErrorUnsupportedClientVersion();
    // Reports a bad place. Without the playable-location service, or with a reason key that names
    // no reason, the callback gets an error status naming the cause and nothing is sent.
    void ReportBadPoint(const std::string& placeId, const std::string& reasonKey, const std::string& reasonDetails,
                        std::function<void(const MapStatus&)> callback);

    engine::maps::MapsService* GetMapsService() const;
    engine::maps::PlayableLocationsService* GetPlayableLocationsService() const;

private:
    void OnMapLoadError(engine::maps::MapLoadErrorArgs& args);

    engine::Ref<engine::maps::MapsService> _mapsService;
    engine::Ref<engine::maps::PlayableLocationsService> _playableLocationsService;
    std::string _apiKey;
};

}  // namespace legacymap
