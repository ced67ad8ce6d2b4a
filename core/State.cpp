/*
 * Runs a state's enter and exit steps, showing or hiding its object before reporting completion
 * through the callbacks.
 */
#include "core/State.h"

#include "engine/core/SceneObject.h"

namespace core {

void State::Setup() {
    _isSetup = true;
    ComponentSetup::Setup();
    Hide();
}

void State::Cleanup() {
    _isSetup = false;
    CleanupState();
    ComponentSetup::Cleanup();
}

void State::EnterState() {
    SetupState();
    StartState();
}

void State::StartState() {
    Show();
    StartStateDone();
}

void State::StartStateDone() {
    if (OnEnter) OnEnter(StateKey());
}

void State::ExitState(bool isExitImmediately) {
    // Stored first so that the cleanup and stop steps can read it.
    SetExitImmediately(isExitImmediately);
    CleanupState();
    StopState();
}

void State::StopState() {
    // Hiding precedes the report because OnExit may enter the next state at once; on a reload,
    // hiding afterwards would switch off the object just shown.
    Hide();
    StopStateDone();
}

void State::StopStateDone() {
    if (OnExit) OnExit();
}

void State::Show() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
}

void State::Hide() {
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(false);
}

}  // namespace core
