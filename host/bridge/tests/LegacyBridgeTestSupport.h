#pragma once
// The legacy bridge's rig: the host bridge's rig, analytics to the platform service, every host
// message and every step of a later subsystem's stand-in recorded in one list, in order.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/bridge/legacy/IARController.h"
#include "host/bridge/legacy/IGameSpawnManager.h"
#include "host/bridge/legacy/IJoystickManager.h"
#include "host/bridge/legacy/IRecordersManager.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/bridge/legacy/SwiftEventManagerLegacy.h"
#include "host/bridge/tests/BridgeTestSupport.h"

namespace host::legacytest {

using Lines = std::vector<std::string>;

// Stands in for the spawner, the AR controller, the joystick and the recorders.
struct LaterServices : engine::Component,
                       IGameSpawnManager,
                       IARController,
                       IJoystickManager,
                       IRecordersManager {
    Lines* steps = nullptr;
    void Spawn(const std::string& json) override { steps->push_back("spawner.Spawn " + json); }
    void CleanupScene() override { steps->push_back("spawner.CleanupScene"); }
    void StopAR() override { steps->push_back("ar.StopAR"); }
    void Hide() override { steps->push_back("joystick.Hide"); }
    void Clear() override { steps->push_back("recorders.Clear"); }
};

class LegacyBridgeTest : public bridgetest::BridgeTest {
protected:
    LegacyBridgeTest() {
        AnalyticsSender::SetPlatformService(platform);
        engine.Host().SetReceiver([this](const std::string& json) {
            sent.push_back(json);
            std::optional<nlohmann::ordered_json> j = engine::json::Parse(json);
            steps.push_back("host " +
                            std::to_string(j ? engine::json::GetInt(*j, "SwiftMessageType", -1) : -1));
        });
        services = engine::SceneObject::Create("LaterServices")->AddComponent<LaterServices>();
        services->steps = &steps;
    }

    template <class T>
    T* AddBridge() {
        return engine::SceneObject::Create("bridge object")->AddComponent<T>();
    }
    bool Legacy(std::string_view method, std::string_view argument = {}) {
        SwiftEventManager* bridge = SwiftEventManager::Instance();
        return bridge && engine.Host().Deliver(bridge->GetSceneObject()->Name(), method, argument);
    }

    Lines steps;
    LaterServices* services = nullptr;
};

}  // namespace host::legacytest
