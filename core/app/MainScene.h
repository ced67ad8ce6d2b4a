#pragma once

namespace core {

// Which loading game "Main" holds: the one whose screen the host draws (reporting through host
// messages), or the built-in tic-tac-toe screen.
enum class LoadingGameKind { HostSide, TicTacToe };

// Registers the build scene "Main" with the current engine's scene manager (and the placeholder
// content scenes of the app's states): the app controller on an object of its own with the
// loading game, localization table and crash reporter it references, the app data manager, the
// legacy data manager with the built-in games collection and configuration, the offline store,
// the scene-state machine with its curtain, the app-wide panels and the downloaded-texture queue.
// Loading "Main" starts the app. A "Main" builder the engine already has is replaced.
void RegisterMainScene(LoadingGameKind loadingGameKind = LoadingGameKind::HostSide);

}  // namespace core
