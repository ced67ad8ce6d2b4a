#pragma once
#include "meta/ui/MyStatsUIVariant.h"

namespace host {
struct TappedButtonInRunnerPayload;
struct SpentTimeInDashvalePayload;
}  // namespace host

namespace meta {

// The stats screen of the runner Dashvale, with its titles and events.
class MyStatsUIDashvale : public MyStatsUIVariant<host::TappedButtonInRunnerPayload, host::SpentTimeInDashvalePayload> {
public:
    static MyStatsUIDashvale* Create(engine::Transform* parent) { return CreateAs<MyStatsUIDashvale>(parent); }

    void Localize() override;
};

}  // namespace meta
