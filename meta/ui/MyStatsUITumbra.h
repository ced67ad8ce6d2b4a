#pragma once
#include "meta/ui/MyStatsUIVariant.h"

namespace host {
struct TappedButtonInTumbraPayload;
struct SpentTimeInTumbraPayload;
}  // namespace host

namespace meta {

// The stats screen of the chapter game Tumbra, with its titles and events.
class MyStatsUITumbra : public MyStatsUIVariant<host::TappedButtonInTumbraPayload, host::SpentTimeInTumbraPayload> {
public:
    static MyStatsUITumbra* Create(engine::Transform* parent) { return CreateAs<MyStatsUITumbra>(parent); }

    void Localize() override;
};

}  // namespace meta
