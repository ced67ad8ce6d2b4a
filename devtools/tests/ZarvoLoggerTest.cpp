/*
 * Raises exceptions on demand and displays what the engine's log reports about them. A button
 * throws out of EachFrame, the logged exception reaches HandleLog through the listener, and
 * HandleLog updates the count and the text; the count is drawn anew each frame. Listening starts
 * and stops with the component's enabled state.
 */
#include "devtools/tests/ZarvoLoggerTest.h"

#include <limits>
#include <stdexcept>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/ui/Text.h"
#include "host/crash/NullReferenceException.h"

namespace devtools {

void ZarvoLoggerTest::Build(engine::Scene) {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    engine::Text* text =
        core::PanelLayout::Label(canvas->GetTransform(), "TextTarget", "", "", 28, {0, 0}, {700, 900});
    engine::SceneObject* o = engine::SceneObject::Create(ZarvoLoggerTest::SceneName);
    // Inactive while TextTarget is set, so that the component begins listening with its target in
    // place.
    o->SetActive(false);
    o->AddComponent<ZarvoLoggerTest>()->TextTarget = text;
    o->SetActive(true);
}

void ZarvoLoggerTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

void ZarvoLoggerTest::WhenEnabled() {
    // The callback holds a bare this pointer, so it must not stay registered longer than the
    // component lives; WhenDisabled stops the listener.
    _listener.Start([this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        HandleLog(message, stackTrace, type);
    });
}

void ZarvoLoggerTest::WhenDisabled() { _listener.Stop(); }

void ZarvoLoggerTest::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    // Plain lines, warnings and errors are ignored, so what this component writes with Debug::Log
    // does not raise the count.
    if (type != engine::LogType::Exception) return;
    ++m_ExceptionCount;
    // Only the display depends on the text object; an exception is counted without one too. Each
    // new exception replaces the text of the one before.
    if (TextTarget)
        TextTarget->SetText(engine::compat::Format("{0}: {1}\n{2}", std::string(engine::LogTypeName(type)),
                                                   message, stackTrace));
}

// A button's error ends this frame's drawing; the frame loop logs it as an exception, which the
// listener then counts.
void ZarvoLoggerTest::EachFrame() {
    engine::gui::Label(engine::compat::Format("Count: {0}", m_ExceptionCount));
    if (engine::gui::Button("Application Exception")) throw std::runtime_error("Error in the application.");
    if (engine::gui::Button("Null Reference")) throw host::NullReferenceException();
    if (engine::gui::Button("Float Divide By Zero"))
        engine::Debug::Log(engine::compat::ToString(std::numeric_limits<float>::infinity()));
    if (engine::gui::Button("Integer Divide By Zero")) engine::Debug::Log(engine::compat::ToString(0));
    engine::gui::Button("Stack Overflow");
}

}  // namespace devtools
