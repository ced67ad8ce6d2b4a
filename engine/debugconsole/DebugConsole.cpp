/*
 * Keeps a list of option pages with a cached value for each property, and lets code list, press,
 * set and step options. A page's member table is read once, when the page is added; cached values
 * are reread on its change notification, when the panel is shown and after a set or step. Lookups
 * walk the same display order as Rows, so both agree on which option comes first. Getters, setters
 * and operations run guarded, and since they may remove their own page, it is looked up again
 * afterwards. The panel is a pair of flags and an event.
 */
#include "engine/debugconsole/DebugConsole.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/compat/Parse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::debugconsole {

namespace {

// A page as the console holds it: its members read once when it was added (declaration order),
// the value shown for each, and the subscription to its change notification.
struct ConsolePage {
    std::shared_ptr<OptionContainer> container;
    std::vector<OptionMember> members;
    // Parallel to members, index by index. An entry is none for an operation, a property without a
    // getter or a getter that threw.
    std::vector<std::optional<OptionValue>> shown;
    // Kept so that the same handler can later be taken off the page's delegate.
    Handler<void(const std::string&)> onChanged;
};

// The reference points into the member, so it must not outlive it.
const std::string& ShownLabel(const OptionMember& m) { return m.label.empty() ? m.name : m.label; }
const std::string& ShownCategory(const OptionMember& m) {
    // A static string, because the function returns a reference and a temporary would be gone by
    // then.
    static const std::string kDefault = DebugConsoleService::kDefaultCategory;
    return m.category.empty() ? kDefault : m.category;
}

// Runs a page's code: what it throws is logged as an exception, as the console catches it.
template <class F>
bool RunGuarded(F&& f, std::string* what) {
    // Nothing thrown gets past this point; the caller sees false and, if it passed a string, the
    // reason.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
        if (what) *what = e.what();
    } catch (...) {
        Debug::LogException("Unknown exception");
        if (what) *what = "unknown exception";
    }
    return false;
}

std::optional<OptionValue> ReadMember(const OptionMember& m) {
    if (m.IsOperation() || !m.get) return std::nullopt;
    std::optional<OptionValue> value;
    // A getter that throws leaves value empty, so a failed read looks the same as having no value.
    RunGuarded([&] { value = m.get(); }, nullptr);
    return value;
}

// The display order of one page: members by sort order then declaration, then grouped by
// category in the order the categories first appear.
std::vector<size_t> DisplayOrder(const std::vector<OptionMember>& members) {
    std::vector<size_t> bySort(members.size());
    for (size_t i = 0; i < bySort.size(); ++i) bySort[i] = i;
    // Stability is what keeps declaration order among members of equal sort order.
    std::stable_sort(bySort.begin(), bySort.end(),
                     [&](size_t a, size_t b) { return members[a].sortOrder < members[b].sortOrder; });
    std::vector<std::string> categories;
    for (size_t i : bySort) {
        const std::string& c = ShownCategory(members[i]);
        if (std::find(categories.begin(), categories.end(), c) == categories.end()) categories.push_back(c);
    }
    std::vector<size_t> out;
    out.reserve(bySort.size());
    // With A in category X, B in Y and C in X, sorted in that order, the categories are X, Y and
    // the result is A, C, B: indexes 0, 2, 1.
    for (const auto& c : categories)
        for (size_t i : bySort)
            if (ShownCategory(members[i]) == c) out.push_back(i);
    return out;
}

void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Describe(const std::string& category, const std::string& label) { return category + "/" + label; }

// A number limited to the member's range. Integers keep integral bounds (a fractional bound is
// taken inward) so that a clamp never produces a value the property cannot hold.
double ClampToRange(const OptionMember& m, double v, bool integral) {
    // For an integer, a range of 0.5 to 3.7 becomes 1 to 3, so 0 gives 1 and 9 gives 3. The
    // maximum is applied last and wins if the bounds cross.
    if (m.min) v = std::max(v, integral ? std::ceil(*m.min) : *m.min);
    if (m.max) v = std::min(v, integral ? std::floor(*m.max) : *m.max);
    return v;
}

// `v` limited to the member's range, as the kind of `kind` (an int or a float).
OptionValue NumberOfKind(const OptionMember& m, const OptionValue& kind, double v) {
    if (std::holds_alternative<int>(kind)) {
        // The second clamp is needed because converting a double outside int's range is undefined,
        // and a member may declare no range or one wider than int.
        const double d = std::clamp(ClampToRange(m, v, true), static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
        return static_cast<int>(d);
    }
    return static_cast<float>(ClampToRange(m, v, false));
}

OptionValue ClampedNumber(const OptionMember& m, const OptionValue& v) {
    // Bools, texts and a NaN float skip the clamp and come back unchanged.
    if (auto* i = std::get_if<int>(&v)) return NumberOfKind(m, v, static_cast<double>(*i));
    if (auto* f = std::get_if<float>(&v); f && !std::isnan(*f)) return NumberOfKind(m, v, static_cast<double>(*f));
    return v;
}

// The text parsed as the kind of `current`; false when it does not parse as that kind.
bool ParseAs(const OptionValue& current, const std::string& text, OptionValue& out) {
    // The current value picks the parser, so a property keeps its kind. out is written only on
    // success, and a text property accepts any text as it stands.
    if (std::holds_alternative<bool>(current)) {
        bool b = false;
        if (!compat::TryParseBool(text, b)) return false;
        out = b;
    } else if (std::holds_alternative<int>(current)) {
        int32_t i = 0;
        if (!compat::TryParseInt(text, i)) return false;
        out = static_cast<int>(i);
    } else if (std::holds_alternative<float>(current)) {
        float f = 0;
        if (!compat::TryParseFloat(text, f)) return false;
        out = f;
    } else {
        out = text;
    }
    return true;
}

const char* KindName(const OptionValue& v) {
    // The case numbers are positions in OptionValue's variant, so reordering its alternatives
    // means changing them here.
    switch (v.index()) {
        case 0: return "a bool";
        case 1: return "an integer";
        case 2: return "a number";
        default: return "a text";
    }
}

}  // namespace

// Lives on the heap behind the service's pointer, so its address stays fixed for the change
// handlers that capture it.
struct DebugConsoleService::State {
    std::vector<ConsolePage> pages;
    bool panelExists = false;
    bool panelVisible = false;
    bool unloadOnClose = false;
    bool triggerEnabled = true;

    // Finds a page by object identity. The pointer leads into the vector, so adding or removing a
    // page can invalidate it; look it up again after running page code.
    ConsolePage* PageOf(const OptionContainer* c) {
        for (auto& p : pages)
            if (p.container.get() == c) return &p;
        return nullptr;
    }

    void Refresh(ConsolePage& page) {
        // Relies on shown already having as many entries as members.
        for (size_t i = 0; i < page.members.size(); ++i) page.shown[i] = ReadMember(page.members[i]);
    }

    // The first option with this category and label in the listed order.
    struct Found {
        // Shared ownership keeps the container alive while its setter or operation runs, even if
        // that code removes the page.
        std::shared_ptr<OptionContainer> container;
        size_t member = 0;
    };
    // When pages share a category and label, the page added earlier wins, and the later option
    // can't be reached by name.
    std::optional<Found> Find(const std::string& category, const std::string& label) const {
        for (const auto& p : pages)
            for (size_t i : DisplayOrder(p.members))
                if (ShownCategory(p.members[i]) == category && ShownLabel(p.members[i]) == label)
                    return Found{p.container, i};
        return std::nullopt;
    }

    // Sets the settable property found by category and label to what `next` makes of its
    // current value (none, with the reason, refuses), then reads it again for the panel.
    template <class Next>
    bool ChangeProperty(const std::string& category, const std::string& label, std::string* error, Next&& next) {
        auto found = Find(category, label);
        if (!found) {
            Fail(error, "no option " + Describe(category, label));
            return false;
        }
        // A copy: the setter may remove its own page (and with it the console's member table).
        const OptionMember m = PageOf(found->container.get())->members[found->member];
        if (m.IsOperation() || !m.set) {
            Fail(error, Describe(category, label) + (m.IsOperation() ? " is an operation" : " is read-only"));
            return false;
        }
        // Read afresh rather than taken from the cache, since the value decides the kind to parse
        // and the number a step starts from.
        auto current = ReadMember(m);
        if (!current) {
            Fail(error, Describe(category, label) + " has no value to take the kind from");
            return false;
        }
        std::string why;
        // At this point next only computes a value; nothing has been changed yet, so a refusal
        // leaves the property as it was.
        std::optional<OptionValue> value = next(m, *current, why);
        if (!value) {
            Fail(error, Describe(category, label) + ": " + why);
            return false;
        }
        std::string what;
        // Even when the setter throws, the value is read again below, so the panel shows what the
        // property now holds rather than what was asked for.
        const bool ok = RunGuarded([&] { m.set(*value); }, &what);
        // The page may have been removed by its own setter meanwhile.
        if (ConsolePage* p = PageOf(found->container.get()); p && found->member < p->members.size())
            p->shown[found->member] = ReadMember(p->members[found->member]);
        if (!ok) Fail(error, Describe(category, label) + " failed: " + what);
        return ok;
    }
};

DebugConsoleService::DebugConsoleService() : _state(std::make_unique<State>()) {}

DebugConsoleService::~DebugConsoleService() {
    // Pages are shared and may outlive the service. Their delegates would otherwise keep handlers
    // that point to a destroyed State.
    for (auto& p : _state->pages) p.container->PropertyChanged -= p.onChanged;
}

void DebugConsoleService::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
    if (!container || _state->PageOf(container.get())) return;
    ConsolePage page;
    page.container = container;
    // If Options throws, the page is still added, with no members and so no rows.
    RunGuarded([&] { page.members = container->Options(); }, nullptr);
    // Gives each member its slot before Refresh or a notification writes by index.
    page.shown.resize(page.members.size());
    State* state = _state.get();
    // The handler holds a raw pointer because a shared one, stored in the container's own
    // delegate, would be a cycle that keeps the container alive.
    const OptionContainer* key = container.get();
    page.onChanged = Handler<void(const std::string&)>([state, key](const std::string& name) {
        // Looked up at each call, because the page's place in the vector changes as pages come and
        // go.
        ConsolePage* p = state->PageOf(key);
        if (!p) return;
        // Goes through the whole table without stopping at a match, since several members can
        // share a label.
        for (size_t i = 0; i < p->members.size(); ++i)
            if (p->members[i].name == name || ShownLabel(p->members[i]) == name)
                p->shown[i] = ReadMember(p->members[i]);
    });
    container->PropertyChanged += page.onChanged;
    _state->pages.push_back(std::move(page));
    _state->Refresh(_state->pages.back());
}

void DebugConsoleService::RemoveOptionContainer(const OptionContainer* container) {
    auto& pages = _state->pages;
    auto it = std::find_if(pages.begin(), pages.end(),
                           [&](const ConsolePage& p) { return p.container.get() == container; });
    if (it == pages.end()) return;
    // Must precede the erase, which destroys the stored handler and may drop the last reference to
    // the container.
    it->container->PropertyChanged -= it->onChanged;
    pages.erase(it);
}

std::vector<std::shared_ptr<OptionContainer>> DebugConsoleService::OptionContainers() const {
    std::vector<std::shared_ptr<OptionContainer>> out;
    for (const auto& p : _state->pages) out.push_back(p.container);
    return out;
}

// Runs no getters: values come from the cache, so listing options has no effect on the pages'
// properties.
std::vector<OptionRow> DebugConsoleService::Rows() const {
    std::vector<OptionRow> rows;
    for (const auto& p : _state->pages) {
        for (size_t i : DisplayOrder(p.members)) {
            const OptionMember& m = p.members[i];
            OptionRow row;
            row.page = p.container->PageName();
            row.category = ShownCategory(m);
            row.label = ShownLabel(m);
            row.isOperation = m.IsOperation();
            // An operation has no setter either, but it is not reported as read-only.
            row.readOnly = !row.isOperation && !m.set;
            if (!row.isOperation) row.value = p.shown[i];
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

bool DebugConsoleService::Press(const std::string& category, const std::string& label, std::string* error) {
    auto found = _state->Find(category, label);
    if (!found) {
        Fail(error, "no option " + Describe(category, label));
        return false;
    }
    // A copy: the operation may remove its own page (and with it the console's member table).
    const OptionMember m = _state->PageOf(found->container.get())->members[found->member];
    if (!m.IsOperation()) {
        Fail(error, Describe(category, label) + " is not an operation");
        return false;
    }
    std::string what;
    // Shown values are not reread after an operation. What it changes appears once the page raises
    // its notification or the panel is shown again.
    if (!RunGuarded(m.invoke, &what)) {
        Fail(error, Describe(category, label) + " failed: " + what);
        return false;
    }
    return true;
}

bool DebugConsoleService::Set(const std::string& category, const std::string& label, const std::string& text,
                              std::string* error) {
    return _state->ChangeProperty(category, label, error,
                                  [&](const OptionMember& m, const OptionValue& current, std::string& why) {
                                      OptionValue value;
                                      // For an integer limited to 0 to 10, "25" parses and is
                                      // stored as 10, while "abc" is refused as not an integer.
                                      if (!ParseAs(current, text, value)) {
                                          why = "\"" + text + "\" is not " + KindName(current);
                                          // The type is spelled out because both returns of the
                                          // lambda must deduce the same one.
                                          return std::optional<OptionValue>();
                                      }
                                      return std::optional<OptionValue>(ClampedNumber(m, value));
                                  });
}

bool DebugConsoleService::Step(const std::string& category, const std::string& label, int direction,
                               std::string* error) {
    return _state->ChangeProperty(
        category, label, error, [&](const OptionMember& m, const OptionValue& current, std::string& why) {
            // Only the sign of direction counts: -5 still moves one step down, and 0 moves up.
            const double step = m.increment.value_or(1.0) * (direction < 0 ? -1.0 : 1.0);
            if (auto* i = std::get_if<int>(&current)) {
                // An integer takes whole steps: a fractional increment moves it by its whole
                // part, at least one.
                double whole = std::trunc(step);
                // An increment of 2.5 moves an integer by 2; one of 0.25 truncates to 0, which
                // would leave the control without effect, so it moves by 1.
                if (whole == 0) whole = direction < 0 ? -1 : 1;
                // Added as doubles, so a step up from the largest int can't overflow and is
                // clamped back to it.
                return std::optional<OptionValue>(NumberOfKind(m, current, static_cast<double>(*i) + whole));
            }
            if (auto* f = std::get_if<float>(&current))
                return std::optional<OptionValue>(NumberOfKind(m, current, static_cast<double>(*f) + step));
            // Reached for a bool or a text.
            why = "it is not a number";
            return std::optional<OptionValue>();
        });
}

void DebugConsoleService::ShowPanel() {
    if (!_state->panelExists) _state->panelExists = true;
    // A panel being shown reads every value again.
    for (auto& p : _state->pages) _state->Refresh(p);
    // A panel already visible has had its values refreshed but raises no second event.
    if (_state->panelVisible) return;
    _state->panelVisible = true;
    // Raised last, so a listener that calls Rows gets the fresh values.
    PanelVisibilityChanged(true);
}

void DebugConsoleService::HidePanel() {
    if (_state->panelVisible) {
        _state->panelVisible = false;
        // The panel still exists while listeners run; unloading comes after.
        PanelVisibilityChanged(false);
    }
    // Outside the visibility check, so hiding an already hidden panel still unloads it if the
    // setting was turned on meanwhile.
    if (_state->unloadOnClose) _state->panelExists = false;
}

void DebugConsoleService::DestroyPanel() {
    // Remembered first because both flags are cleared before the event, so listeners find the
    // panel already gone.
    const bool wasVisible = _state->panelVisible;
    _state->panelVisible = false;
    _state->panelExists = false;
    if (wasVisible) PanelVisibilityChanged(false);
}

bool DebugConsoleService::IsPanelVisible() const { return _state->panelVisible; }
bool DebugConsoleService::PanelExists() const { return _state->panelExists; }
bool DebugConsoleService::UnloadOnClose() const { return _state->unloadOnClose; }
// Takes effect at the next HidePanel; a panel already hidden stays until then.
void DebugConsoleService::SetUnloadOnClose(bool unload) { _state->unloadOnClose = unload; }
bool DebugConsoleService::TriggerEnabled() const { return _state->triggerEnabled; }
void DebugConsoleService::SetTriggerEnabled(bool enabled) { _state->triggerEnabled = enabled; }

namespace {
// The engine registry's entry: empty until the console is initialised.
struct ConsoleInstance {
    std::unique_ptr<DebugConsoleService> service;
};
}  // namespace

namespace DebugConsole {

void Initialise() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) {
        Debug::LogError("The debug console needs a running engine");
        return;
    }
    auto& entry = e->GetRegistry().Get<ConsoleInstance>();
    // An existing service is kept, so its pages and the pointers handed out by Instance stay
    // valid.
    if (!entry.service) entry.service = std::make_unique<DebugConsoleService>();
}

DebugConsoleService* Instance() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto* entry = e->GetRegistry().Find<ConsoleInstance>();
    // Null both when the registry has no entry and when the entry holds no service yet.
    return entry ? entry->service.get() : nullptr;
}

}  // namespace DebugConsole

}  // namespace engine::debugconsole
