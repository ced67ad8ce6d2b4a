#pragma once
#include <string>

#include "engine/compat/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace meta {
class CountdownTimerUI;
}

namespace devtools {

// Two countdowns side by side, one of each timer type, each with its time left in words and as a
// raw time span; two buttons start one of them and stop the other.
class CountdownTimerUITest : public engine::Component {
public:
    static constexpr const char* SceneName = "CountdownTimerUITest";
    static void Register();

    engine::Ref<meta::CountdownTimerUI> _fromPastToFutureTimer;
    engine::Ref<meta::CountdownTimerUI> _fromPresentToFutureTimer;
    engine::Ref<engine::Text> _fromPastToFutureText;
    engine::Ref<engine::Text> _fromPresentToFutureText;
    engine::Ref<engine::Text> _fromPastToFutureFormattedText;
    engine::Ref<engine::Text> _fromPresentToFutureFormattedText;
    engine::Ref<engine::SceneObject> _fromPastToFutureUIObj;
    engine::Ref<engine::SceneObject> _fromPresentToFutureUIObj;

    void TestPastToFutureCountdown();
    void TestPresentToFutureCountdown();

protected:
    void WhenStarted() override;

private:
    void DoPastToFutureUpdate(engine::compat::TimeSpan timeLeft);
    void DoPresentToFutureUpdate(engine::compat::TimeSpan timeLeft);

    std::string _pastToFutureSB;
    std::string _presentToFutureSB;
};

}  // namespace devtools
