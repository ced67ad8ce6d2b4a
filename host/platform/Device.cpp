/*
 * Simulates a phone with a plain record of scripted values in the engine's registry. The scripting
 * setters write that record, and the device calls read it or count what was asked of them. A
 * permission's current state and the answer its next request will get are kept apart, so scripting
 * an answer changes nothing until a request is made or a held dialog is answered.
 */
#include "host/platform/Device.h"

#include <map>
#include <set>

#include "engine/core/Engine.h"

namespace host {

namespace {

struct DeviceState {
    std::map<std::string, DevicePermissionAnswer> states;
    std::map<std::string, DevicePermissionAnswer> requestAnswers;
    std::map<std::string, int> requests;
    std::set<std::string> openDialogs;
    bool holdDialogs = false;
    int settingsOpened = 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string id = "00000000000000000000000000000000";
    std::string model = "Headless Device";
};

// Without an engine (static teardown) the device answers from a throw-away default.
DeviceState& State() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) return e->GetRegistry().Get<DeviceState>();
    thread_local DeviceState detached;
    // Resetting on each call means that writes made without an engine are forgotten by the next
    // call. The returned reference stays valid, as the object lives as long as its thread.
    detached = DeviceState{};
    return detached;
}

// A permission without an entry counts as Granted, which is how a fresh device grants everything
// without listing any names.
DevicePermissionAnswer Lookup(const std::map<std::string, DevicePermissionAnswer>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? DevicePermissionAnswer::Granted : it->second;
}

}  // namespace

DevicePermissionAnswer Device::RequestPermission(const std::string& permission) {
    DeviceState& s = State();
    ++s.requests[permission];
    // A held request leaves the state as it was: with Denied stored it returns Denied, and the
    // scripted request answer is not used. Requesting again while the dialog is open adds to the
    // count but not a second dialog, since the set keeps one entry per name.
    if (s.holdDialogs) {
        s.openDialogs.insert(permission);
        return Lookup(s.states, permission);
    }
    DevicePermissionAnswer answer = Lookup(s.requestAnswers, permission);
    s.states[permission] = answer;
    return answer;
}

DevicePermissionAnswer Device::QueryPermission(const std::string& permission) {
    return Lookup(State().states, permission);
}

bool Device::IsPermissionDialogOpen(const std::string& permission) {
    return State().openDialogs.count(permission) > 0;
}

void Device::SetHoldPermissionDialogs(bool hold) { State().holdDialogs = hold; }

bool Device::AnswerPermissionDialog(const std::string& permission, DevicePermissionAnswer answer) {
    DeviceState& s = State();
    // The erase both tests for an open dialog and closes it, so a second answer to the same dialog
    // returns false and leaves the state alone.
    if (s.openDialogs.erase(permission) == 0) return false;
    s.states[permission] = answer;
    return true;
}

void Device::OpenAppSettings() { ++State().settingsOpened; }

NetworkReachability Device::InternetReachability() { return State().reachability; }

std::string Device::DeviceUniqueIdentifier() { return State().id; }

std::string Device::DeviceModel() { return State().model; }

void Device::SetPermission(const std::string& permission, DevicePermissionAnswer state) {
    State().states[permission] = state;
}

void Device::SetRequestAnswer(const std::string& permission, DevicePermissionAnswer answer) {
    State().requestAnswers[permission] = answer;
}

void Device::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Device::SetDeviceUniqueIdentifier(std::string id) { State().id = std::move(id); }

void Device::SetDeviceModel(std::string model) { State().model = std::move(model); }

int Device::PermissionRequestCount(const std::string& permission) {
    const auto& requests = State().requests;
    // Uses find rather than the index operator, so asking about a permission never requested adds
    // no entry.
    auto it = requests.find(permission);
    return it == requests.end() ? 0 : it->second;
}

int Device::OpenAppSettingsCount() { return State().settingsOpened; }

}  // namespace host
