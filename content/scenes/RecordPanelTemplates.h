#pragma once

namespace content {

// The record panels as their editor would have laid them out: "ManualRecordPanel",
// "AutomaticRecordPanel" and "ReactionRecordPanel", registered as templates of the current
// engine under the keys the recorders manager uses.
void RegisterRecordPanelTemplates();

}  // namespace content
