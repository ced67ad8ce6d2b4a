#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "host/crash/MainThreadLogListener.h"

namespace engine {
class Text;
}

namespace devtools {

// Provokes errors of several kinds from its immediate-mode buttons and shows the last exception
// the engine's log reported, with a running count. While enabled it listens to the log; lines
// written off the main thread reach it through the main-thread queue, so its count and text
// change only on the main thread.
class ZarvoLoggerTest : public engine::Component {
public:
    static constexpr const char* SceneName = "ZarvoLoggerTest";
    static void Register();
    // Builds the scene.
    static void Build(engine::Scene scene);

    engine::Ref<engine::Text> TextTarget;

    int ExceptionCount() const { return m_ExceptionCount; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    int m_ExceptionCount = 0;
    host::MainThreadLogListener _listener;
};

}  // namespace devtools
