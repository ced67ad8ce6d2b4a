/*
 * Wraps one C++ game layer behind an opaque C handle, so that callers need no C++ types. The
 * handle owns the layer from creation until gamelayer_destroy, and a call on a null handle does
 * nothing or returns 0. Null strings are turned into empty text or refuse the call before they can
 * reach a std::string, and booleans cross as 1 and 0.
 */
#include "app/GameLayerApi.h"

#include <memory>
#include <string>

#include "app/GameLayer.h"
#include "engine/core/EngineOptions.h"

struct GameLayer {
    std::unique_ptr<app::GameLayerInstance> instance;
};

extern "C" {

GameLayer* gamelayer_create(const char* persistentDataPath) {
    return gamelayer_create_with_content_host(persistentDataPath, nullptr);
}

GameLayer* gamelayer_create_with_content_host(const char* persistentDataPath, const char* contentHostUrl) {
    auto* layer = new GameLayer();
    engine::EngineOptions options;
    // An empty path is skipped like a null one, so the engine option keeps its default.
    if (persistentDataPath && *persistentDataPath) options.persistentDataPath = persistentDataPath;
    layer->instance = std::make_unique<app::GameLayerInstance>(std::move(options),
                                                               contentHostUrl ? contentHostUrl : "");
    return layer;
}

void gamelayer_set_message_receiver(GameLayer* layer, GameLayerMessageReceiver receiver, void* user) {
    if (!layer) return;
    // A null pointer wrapped in the lambda below would make a callable that crashes when used.
    if (!receiver) {
        layer->instance->SetReceiver(nullptr);
        return;
    }
    // Only the `user` pointer is kept: what it points to must live as long as the receiver is set.
    layer->instance->SetReceiver([receiver, user](const std::string& json) { receiver(json.c_str(), user); });
}

void gamelayer_set_native_log_receiver(GameLayer* layer, GameLayerNativeLogReceiver receiver, void* user) {
    if (!layer) return;
    if (!receiver) {
        layer->instance->SetNativeLogReceiver(nullptr);
        return;
    }
    layer->instance->SetNativeLogReceiver(
        [receiver, user](const std::string& method, const std::string& tag, const std::string& text) {
            receiver(method.c_str(), tag.c_str(), text.c_str(), user);
        });
}

int gamelayer_send(GameLayer* layer, const char* objectName, const char* methodName, const char* argument) {
    if (!layer || !objectName || !methodName) return 0;
    return layer->instance->Send(objectName, methodName, argument ? argument : "") ? 1 : 0;
}

void gamelayer_step(GameLayer* layer, int frames) {
    if (layer) layer->instance->Step(frames);
}

int gamelayer_quit_requested(GameLayer* layer) {
    return layer && layer->instance->QuitRequested() ? 1 : 0;
}

void gamelayer_set_paused(GameLayer* layer, int paused) {
    if (layer) layer->instance->SetPaused(paused != 0);
}

void gamelayer_set_focused(GameLayer* layer, int focused) {
    if (layer) layer->instance->SetFocused(focused != 0);
}

void gamelayer_destroy(GameLayer* layer) {
    // Quit needs the instance whole, so it comes before the delete; deleting null does nothing.
    if (layer) layer->instance->Quit();
    delete layer;
}
}
