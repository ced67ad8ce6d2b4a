/*
 * Builds a scene with two countdown groups and writes each timer's time left into the two texts of
 * its group. The builder stores the parts of both groups in the test component's references, and
 * the start of the component then gives each timer its start, end and update handler. The buttons
 * are what calls StartTimer: each shows its own group, hides the other and stops the other's timer
 * first. Both groups run through the same helpers and differ in the references, handler and string
 * buffer passed in.
 */
#include "devtools/tests/CountdownTimerUITest.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/CountdownTimerUI.h"

namespace devtools {

namespace {

using engine::compat::DateTime;
using engine::compat::TimeSpan;
using CountdownUI = meta::CountdownTimerUI;

// Given to both timers as their update frequency: 0.1 seconds asks for about ten updates a second.
constexpr float kCountdownUpdateSeconds = 0.1f;
// Two columns side by side on the 750-wide reference screen.
constexpr float kColumnX = 185;
// Centred at -185 and 185, the columns span -360 to -10 and 10 to 360, which leaves a gap of 20
// between them and 15 at either edge of the screen.
constexpr float kColumnWidth = 350;

// One timer's group: the countdown, its raw and its formatted text.
engine::SceneObject* TimerGroup(engine::Transform* parent, const std::string& name, CountdownUI::Type type,
                                engine::Vector2 position, engine::Ref<CountdownUI>& timer,
                                engine::Ref<engine::Text>& raw, engine::Ref<engine::Text>& formatted) {
    // The labels are placed relative to this box. Their centres at 100, 20 and -60 lie 80 apart,
    // so labels 60 high keep 20 between them.
    engine::SceneObject* group = core::PanelLayout::Box(parent, name, position, {kColumnWidth, 300});
    engine::Transform* t = group->GetTransform();
    core::PanelLayout::Label(t, "Title", "", name, 36, {0, 100}, {kColumnWidth, 60});
    formatted = core::PanelLayout::Label(t, "FormattedText", "", "", 36, {0, 20}, {kColumnWidth, 60});
    raw = core::PanelLayout::Label(t, "Text", "", "", 36, {0, -60}, {kColumnWidth, 60});
    auto* countdown = core::PanelLayout::Box(t, "Timer", {0, 0}, {10, 10})->AddComponent<CountdownUI>();
    countdown->TimerType = type;
    // The reference parameters are the test's own fields; the handlers and buttons reach the parts
    // through them later.
    timer = countdown;
    return group;
}

void BuildCountdownScene(engine::Scene) {
    engine::SceneObject* canvas =
        engine::SceneObject::CreateWith<engine::RectTransform>("CountdownTimerUITest");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    engine::Transform* t = canvas->GetTransform();
    // The component comes before the groups because TimerGroup writes straight into its fields.
    // They must be filled before WhenStarted, which passes over a timer whose reference is empty.
    auto* test = canvas->AddComponent<CountdownTimerUITest>();
    test->_fromPastToFutureUIObj = TimerGroup(t, "PastToFuture", CountdownUI::Type::PastToFuture, {-kColumnX, 200},
                                              test->_fromPastToFutureTimer, test->_fromPastToFutureText,
                                              test->_fromPastToFutureFormattedText);
    test->_fromPresentToFutureUIObj = TimerGroup(
        t, "PresentToFuture", CountdownUI::Type::PresentToFuture, {kColumnX, 200}, test->_fromPresentToFutureTimer,
        test->_fromPresentToFutureText, test->_fromPresentToFutureFormattedText);
    core::PanelLayout::AddButton(t, "TestPastToFuture", "", "Past to future", {-kColumnX, -200}, {kColumnWidth, 110})->onClick +=
        engine::Bind(test, &CountdownTimerUITest::TestPastToFutureCountdown);
    core::PanelLayout::AddButton(t, "TestPresentToFuture", "", "Present to future", {kColumnX, -200}, {kColumnWidth, 110})->onClick +=
        engine::Bind(test, &CountdownTimerUITest::TestPresentToFutureCountdown);
}

void SetUpCountdown(CountdownUI* timer, DateTime start, DateTime end,
                    engine::Handler<void(TimeSpan)> onUpdate) {
    // A missing timer is skipped, so the other one can still be set up.
    if (!timer) return;
    CountdownUI::Parameters parameters;
    parameters.StartTime = start;
    parameters.EndTime = end;
    parameters.OnTimerUpdate += std::move(onUpdate);
    parameters.UpdateFrequencySeconds = kCountdownUpdateSeconds;
    timer->SetTimer(parameters);
}

void ShowGroup(const engine::Ref<engine::SceneObject>& shown,
               const engine::Ref<engine::SceneObject>& hidden) {
    // Each reference is checked by itself: a missing group does not keep the other from switching.
    if (engine::SceneObject* o = shown.Get()) o->SetActive(true);
    if (engine::SceneObject* o = hidden.Get()) o->SetActive(false);
}

void WriteTimeLeft(const engine::Ref<engine::Text>& formatted, const engine::Ref<engine::Text>& raw,
                   TimeSpan timeLeft, std::string& builder) {
    if (engine::Text* text = formatted.Get())
        text->SetText(CountdownUI::GetHoursMinutesStringFormat(timeLeft, builder));
    // The raw text uses the "g" format, the short general form of a .NET time span: five and a
    // half hours read 5:30:00.
    if (engine::Text* text = raw.Get()) text->SetText(engine::compat::ToString(timeLeft, "g"));
}

}  // namespace

void CountdownTimerUITest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildCountdownScene);
}

void CountdownTimerUITest::WhenStarted() {
    // One reading of the countdown's own clock serves both timers, so their times are offsets from
    // the same moment.
    const DateTime now = CountdownUI::CurrentClock().UtcNow();
    // At 12:00 this runs from 17:15 to 22:45: the start is still ahead and the span is 5.5 hours.
    SetUpCountdown(_fromPresentToFutureTimer.Get(), now.AddHours(5.25), now.AddHours(10.75),
                   engine::Bind(this, &CountdownTimerUITest::DoPresentToFutureUpdate));
    // At 12:00 this runs from 9:00 to 12:30: the start has passed and half an hour is left.
    SetUpCountdown(_fromPastToFutureTimer.Get(), now.AddHours(-3), now.AddHours(0.5),
                   engine::Bind(this, &CountdownTimerUITest::DoPastToFutureUpdate));
}

void CountdownTimerUITest::TestPastToFutureCountdown() {
    // The group is made active before its timer is started.
    ShowGroup(_fromPastToFutureUIObj, _fromPresentToFutureUIObj);
    if (CountdownUI* other = _fromPresentToFutureTimer.Get()) other->StopTimer();
    if (CountdownUI* timer = _fromPastToFutureTimer.Get()) timer->StartTimer();
}

void CountdownTimerUITest::TestPresentToFutureCountdown() {
    ShowGroup(_fromPresentToFutureUIObj, _fromPastToFutureUIObj);
    if (CountdownUI* other = _fromPastToFutureTimer.Get()) other->StopTimer();
    if (CountdownUI* timer = _fromPresentToFutureTimer.Get()) timer->StartTimer();
}

void CountdownTimerUITest::DoPastToFutureUpdate(TimeSpan timeLeft) {
    // Each handler passes a buffer of its own, so the two timers do not share text.
    WriteTimeLeft(_fromPastToFutureFormattedText, _fromPastToFutureText, timeLeft, _pastToFutureSB);
}

void CountdownTimerUITest::DoPresentToFutureUpdate(TimeSpan timeLeft) {
    WriteTimeLeft(_fromPresentToFutureFormattedText, _fromPresentToFutureText, timeLeft, _presentToFutureSB);
}

}  // namespace devtools
