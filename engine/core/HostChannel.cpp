/*
 * Carries strings between the native host and the scene. Outgoing JSON goes straight to the
 * installed receiver, while incoming calls and taps first look up their target and log an error
 * when it is missing.
 */
#include "engine/core/HostChannel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void HostChannel::Send(const std::string& json) {
    // Counts attempts, so dropped messages and ones whose receiver throws are included.
    ++_sent;
    if (!_receiver) {
        Debug::Log("No host is listening; message dropped");
        return;
    }
    try {
        _receiver(json);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Host receiver failed: ") + e.what());
    }
}

bool HostChannel::Deliver(std::string_view objectName, std::string_view method, std::string_view argument) {
    SceneObject* target = SceneObject::Find(objectName);
    if (!target) {
        Debug::LogError("SendMessage: object " + std::string(objectName) + " not found!");
        return false;
    }
    bool handled = false;
    for (Component* c : target->Components()) {
        // The handle stays null for a component already marked dead, so one that is destroyed but
        // still listed gets no message.
        Ref<Component> ref = c;
        try {
            if (ref && c->HandleMessage(method, argument)) handled = true;
        } catch (const std::exception& e) {
            Debug::LogException(std::string(objectName) + "." + std::string(method) + " failed: " + e.what());
            // A handler that threw did take the method, so the no-receiver error below stays
            // quiet.
            handled = true;
        } catch (...) {
            Debug::LogException(std::string(objectName) + "." + std::string(method) + " failed");
            handled = true;
        }
    }
    if (!handled) Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
    return handled;
}

bool HostChannel::Tap(std::string_view path) {
    SceneObject* target = SceneObject::Find(path);
    if (!target) {
        Debug::LogError("tap: no active object at " + std::string(path));
        return false;
    }
    if (!_tap) {
        Debug::LogError("tap: no UI event system is running");
        return false;
    }
    return _tap(*target);
}

}  // namespace engine
