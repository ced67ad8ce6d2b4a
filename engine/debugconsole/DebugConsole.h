#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine::debugconsole {

// A value that an option shows or takes.
using OptionValue = std::variant<bool, int, float, std::string>;

// One member of an option container, as the container's table declares it: a property (`get`,
// optional `set`) or an operation without arguments (`invoke`). Every field has a default, so a
// table's designated initialisers name only what a member declares.
struct OptionMember {
    std::string name{};      // the member's own name
    std::string category{};  // empty: the console's default category
    std::string label{};     // empty: shown by its name
    int sortOrder = 0;
    std::optional<double> min{};        // numeric range of a property
    std::optional<double> max{};
    std::optional<double> increment{};  // step of a number's up and down controls
    std::function<OptionValue()> get{};
    std::function<void(const OptionValue&)> set{};  // absent: read-only
    std::function<void()> invoke{};

    bool IsOperation() const { return static_cast<bool>(invoke); }
};

// Base of every option page. A page names itself (the name the console lists it by) and
// declares its members in declaration order.
class OptionContainer {
public:
    explicit OptionContainer(std::string pageName) : _pageName(std::move(pageName)) {}
    virtual ~OptionContainer() = default;
    OptionContainer(const OptionContainer&) = delete;
    OptionContainer& operator=(const OptionContainer&) = delete;

    const std::string& PageName() const { return _pageName; }
    virtual std::vector<OptionMember> Options() = 0;

    // Raised with a member's name or label when its value changed; a console showing the page
    // reads that member again.
    Delegate<void(const std::string&)> PropertyChanged;

protected:
    void RaisePropertyChanged(const std::string& name) { PropertyChanged(name); }

private:
    std::string _pageName;
};

// One option as the panel lists it.
struct OptionRow {
    std::string page;
    std::string category;
    std::string label;
    std::optional<OptionValue> value;  // the shown value; none for an operation
    bool readOnly = false;
    bool isOperation = false;
};

// The console's service: the pages it shows, its panel, its trigger and its settings.
class DebugConsoleService {
public:
    static constexpr const char* kDefaultCategory = "Default";

    DebugConsoleService();
    ~DebugConsoleService();

    // Adding a page twice keeps one; removing an absent page does nothing.
    void AddOptionContainer(std::shared_ptr<OptionContainer> container);
    void RemoveOptionContainer(const OptionContainer* container);
    std::vector<std::shared_ptr<OptionContainer>> OptionContainers() const;

    // Pages in the order they were added; within a page, categories in the order of their first
    // member, members by sort order then declaration. Values are the shown ones: read when the
    // page is added, when the panel is shown and on the page's change notification.
    std::vector<OptionRow> Rows() const;

    // By "category" and label (the first match in the listed order). False, with the reason in
    // `error`, when there is no such option or it cannot take the action. A property set from
    // text is parsed as its current value's kind; numbers are clamped to the declared range.
    // An operation that throws is caught and logged as an exception.
    bool Press(const std::string& category, const std::string& label, std::string* error = nullptr);
    bool Set(const std::string& category, const std::string& label, const std::string& text,
             std::string* error = nullptr);
    // The up (+1) or down (-1) control of a number: one increment (default 1), clamped.
    bool Step(const std::string& category, const std::string& label, int direction,
              std::string* error = nullptr);

    // The panel. Visibility changes raise PanelVisibilityChanged; destroying a visible panel
    // raises false. A closed panel with UnloadOnClose set is destroyed; showing it again builds
    // a new one.
    void ShowPanel();
    void HidePanel();
    void DestroyPanel();
    bool IsPanelVisible() const;
    bool PanelExists() const;
    Delegate<void(bool)> PanelVisibilityChanged;

    bool UnloadOnClose() const;
    void SetUnloadOnClose(bool unload);

    // The on-screen trigger that opens the panel; off, the panel can still be shown from code.
    bool TriggerEnabled() const;
    void SetTriggerEnabled(bool enabled);

private:
    struct State;
    std::unique_ptr<State> _state;
};

namespace DebugConsole {
// Creates the service instance of the current engine; once is enough, again does nothing.
void Initialise();
// The current engine's service; null until Initialise.
DebugConsoleService* Instance();
}  // namespace DebugConsole

}  // namespace engine::debugconsole
