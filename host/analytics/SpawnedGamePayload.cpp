/*
 * Builds the first event of a game opening and keeps its path in the current engine's registry,
 * where later stages read it back. With no current engine, nothing is kept and the path reads as
 * tile.
 */
#include "host/analytics/SpawnedGamePayload.h"

#include "engine/core/Engine.h"

namespace host {

namespace {
struct Opening {
    std::string path = SpawnedGamePayload::Values::Path::Tile;
};

Opening* Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Opening>() : nullptr;
}
}  // namespace

// The path must not be null, because it is copied into a std::string both in the event and in the
// kept opening.
SpawnedGamePayload SpawnedGamePayload::SceneLoading(const std::string& gameId,
                                                    std::optional<std::string> gameSessionId, const char* path) {
    SpawnedGamePayload event;
    event.gameId = gameId;
    event.path = path;
    event.gameSessionId = std::move(gameSessionId);
    event.loadStage = Values::LoadStage::SceneLoading;
    event.duration = 0;
    SetOpeningPath(path);
    return event;
}

std::string SpawnedGamePayload::OpeningPath() {
    Opening* opening = Find();
    // Returned as a copy, so a later SetOpeningPath does not change a path already read.
    return opening ? opening->path : Values::Path::Tile;
}

void SpawnedGamePayload::SetOpeningPath(const char* path) {
    if (Opening* opening = Find()) opening->path = path;
}

}  // namespace host
