/*
 * Holds the codes that identify a host message: the numbers are what the records' swiftMessageType
 * overrides return for the envelope, and the texts are sub-codes within one type. A sub-code has a
 * meaning only together with its type: "2" is Completed under LoadingGame but EngineReady under
 * Load. Records with a preset Message repeat the code as a literal, so a change here does not
 * reach them and both places must be edited together.
 */
#pragma once

namespace host {

// The message type numbers and sub-codes the host understands.
struct NativeConstants {
    struct SwiftMessage {
        // The base PayloadMessage returns 0 as well, so a record that does not override
        // swiftMessageType would go out as an error.
        static constexpr int Error = 0;
        static constexpr int Record = 1;
        static constexpr int NetworkedExperience = 2;
        static constexpr int NetworkEvent = 3;
        static constexpr int GameStatus = 4;
        static constexpr int GameSpawn = 5;
        static constexpr int Analytics = 6;
        static constexpr int Load = 7;
        static constexpr int ARSupported = 8;
        static constexpr int UI = 9;
        static constexpr int TotalGameTime = 10;
        static constexpr int Bugfender = 11;
        static constexpr int Share = 12;
        static constexpr int RedoAvatarRecord = 13;
        static constexpr int LoadingGame = 14;
    };
    struct LoadingGame {
        static constexpr const char* Started = "0";
        static constexpr const char* Progress = "1";
        static constexpr const char* Completed = "2";
        static constexpr const char* Error = "3";
    };
    struct Load {
        static constexpr const char* EngineLoaded = "0";
        static constexpr const char* GameLoaded = "1";
        static constexpr const char* EngineReady = "2";
    };
    struct GameStatus {
        static constexpr const char* GameLoaded = "0";
        static constexpr const char* GameUnloaded = "1";
        static constexpr const char* OfflineMode = "2";
    };
    struct Record {
        static constexpr const char* FinalVideoCreated = "5";
    };
    struct UIState {
        static constexpr const char* BottomNavBar = "0";
        static constexpr const char* LoginPanel = "1";
        static constexpr const char* KeyShop = "2";
        static constexpr const char* Profile = "3";
        static constexpr const char* ImpulsePurchase = "4";
        static constexpr const char* AudioToggle = "5";
        static constexpr const char* HelpCenter = "6";
        static constexpr const char* SaveAvatar = "7";
        static constexpr const char* Debugger = "8";
        static constexpr const char* MobileGame = "9";
    };
};

}  // namespace host
