/*
 * Gives host tests an engine and plain string lists that fill as messages and developer log lines
 * are raised, so a test acts first and then inspects the lists.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"

namespace hosttest {

// A fresh engine whose host receiver and developer log are recorded.
struct HostFixture {
    engine::Engine engine{engine::test::QuietOptions()};
    std::vector<std::string> sent;
    std::vector<std::string> logs, warnings, errors;

    // The handlers capture this, so the fixture must stay at one address while they are installed;
    // do not copy or move it.
    HostFixture() {
        engine.Host().SetReceiver([this](const std::string& json) { sent.push_back(json); });
        host::DeveloperLog::OnLog() += [this](const std::string& v, engine::SceneObject*) { logs.push_back(v); };
        host::DeveloperLog::OnWarning() += [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
        host::DeveloperLog::OnError() += [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };
    }
};

}  // namespace hosttest
