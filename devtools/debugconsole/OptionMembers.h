/*
 * Builds the console's option rows from plain arguments. One helper fills the naming and ordering
 * fields, and the other two call it and then attach a single callback, an action or a getter. A
 * page's Options() can therefore return finished rows without setting members one by one.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Rows of a page's member table. An empty category is the console's default one.
inline engine::debugconsole::OptionMember NamedMember(std::string name, std::string category, std::string label,
                                                      int sortOrder) {
    engine::debugconsole::OptionMember m;
    m.name = std::move(name);
    m.category = std::move(category);
    m.label = std::move(label);
    m.sortOrder = sortOrder;
    return m;
}

// Sets invoke and no getter, so the row is an action without a value. Rows that leave the sort
// order out all share 0.
inline engine::debugconsole::OptionMember OperationMember(std::string name, std::string category,
                                                          std::string label, std::function<void()> invoke,
                                                          int sortOrder = 0) {
    engine::debugconsole::OptionMember m = NamedMember(std::move(name), std::move(category), std::move(label), sortOrder);
    m.invoke = std::move(invoke);
    return m;
}

// Attaches a getter only; with no way to write the value back, the row just displays it.
inline engine::debugconsole::OptionMember ReadOnlyMember(std::string name, std::string category, std::string label,
                                                         std::function<engine::debugconsole::OptionValue()> get,
                                                         int sortOrder = 0) {
    engine::debugconsole::OptionMember m = NamedMember(std::move(name), std::move(category), std::move(label), sortOrder);
    m.get = std::move(get);
    return m;
}

}  // namespace devtools
