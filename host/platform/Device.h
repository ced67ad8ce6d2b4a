#pragma once
#include <string>

namespace host {

// How a runtime permission stands, as the operating system answers a request or a query:
// refused for good, granted, or refused but may be asked again.
enum class DevicePermissionAnswer { Denied, Granted, ShouldAsk };

// Whether and how the device reaches the network.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The phone under the game layer, as far as the platform service and the services beside it ask
// it: runtime permissions (by their Android names on every platform), the app's settings page,
// network reachability, the device id and model. There is no phone on this machine, so tests
// and the host simulator script it; a fresh engine's device grants every permission, is reachable
// and has a fixed id and model.
class Device {
public:
    // The two permissions the game layer asks for.
    static constexpr const char* CameraPermission = "android.permission.CAMERA";
    static constexpr const char* LocationPermission = "android.permission.ACCESS_FINE_LOCATION";

    // Asks the user for a permission; the user's answer (see SetRequestAnswer) becomes the
    // permission's state and is returned. While dialogs are held (SetHoldPermissionDialogs) the
    // request opens the permission's dialog instead and returns its current state; the answer
    // comes with AnswerPermissionDialog, frames running meanwhile.
    static DevicePermissionAnswer RequestPermission(const std::string& permission);
    // The system's dialog for the permission is up, waiting for the user.
    static bool IsPermissionDialogOpen(const std::string& permission);
    // The permission's state, without asking.
    static DevicePermissionAnswer QueryPermission(const std::string& permission);
    // Opens the operating system's settings page of this app.
    static void OpenAppSettings();
    static NetworkReachability InternetReachability();
    static std::string DeviceUniqueIdentifier();
    static std::string DeviceModel();

    // Scripting.
    // The permission's state from now on (what a query answers).
    static void SetPermission(const std::string& permission, DevicePermissionAnswer state);
    // What the user answers to the following requests of the permission (Granted unless set).
    static void SetRequestAnswer(const std::string& permission, DevicePermissionAnswer answer);
    // Requests from now on leave their dialog open until answered (off: answered at once).
    static void SetHoldPermissionDialogs(bool hold);
    // The user answers the permission's open dialog: the answer becomes its state. False (and
    // nothing changes) when no dialog of that permission is open.
    static bool AnswerPermissionDialog(const std::string& permission, DevicePermissionAnswer answer);
    static void SetInternetReachability(NetworkReachability reachability);
    static void SetDeviceUniqueIdentifier(std::string id);
    static void SetDeviceModel(std::string model);
    // How often the permission was requested, and the settings page opened, on this engine.
    static int PermissionRequestCount(const std::string& permission);
    static int OpenAppSettingsCount();
};

}  // namespace host
