#pragma once
// The embeddable game layer's C entry points, for the Android and iOS glue and the host simulator.
#ifdef __cplusplus
extern "C" {
#endif

typedef struct GameLayer GameLayer;

// Receives one host message (a JSON text, valid during the call).
typedef void (*GameLayerMessageReceiver)(const char* json, void* user);

// Boots the game layer. `persistentDataPath` may be null or empty for a fresh temporary folder.
GameLayer* gamelayer_create(const char* persistentDataPath);
// As gamelayer_create, with the content host's base URL (http:// or https://; null or empty for
// none) from which game content and the collectibles' images download.
GameLayer* gamelayer_create_with_content_host(const char* persistentDataPath, const char* contentHostUrl);
void gamelayer_set_message_receiver(GameLayer* layer, GameLayerMessageReceiver receiver, void* user);
// Receives one line of the host's native log: method "d", "w" or "e", a tag and a text (valid
// during the call).
typedef void (*GameLayerNativeLogReceiver)(const char* method, const char* tag, const char* text, void* user);
void gamelayer_set_native_log_receiver(GameLayer* layer, GameLayerNativeLogReceiver receiver, void* user);
// A host command: a method of a named object with one string argument (may be null).
// Returns 1 when a component handled it, 0 otherwise.
int gamelayer_send(GameLayer* layer, const char* objectName, const char* methodName, const char* argument);
// Runs `frames` frames of 1/30 s each.
void gamelayer_step(GameLayer* layer, int frames);
// Non-zero once the game layer asked to quit.
int gamelayer_quit_requested(GameLayer* layer);
// The app went to the background (non-zero) or came back (0); the preferences are saved on
// pausing.
void gamelayer_set_paused(GameLayer* layer, int paused);
// The app lost (0) or regained (non-zero) the focus; the preferences are saved on losing it.
void gamelayer_set_focused(GameLayer* layer, int focused);
// Runs the app's quit (every component hears it, the preferences are saved), then frees the layer.
void gamelayer_destroy(GameLayer* layer);

#ifdef __cplusplus
}
#endif
