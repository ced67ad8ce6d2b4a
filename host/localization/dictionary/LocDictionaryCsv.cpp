// The master-sheet import of LocDictionary: an authoring operation that reads every language
// column of one CSV file into the tables.
#include "engine/compat/DateTime.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "host/localization/dictionary/CSVReader.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace host {

namespace {
// The header's cell 3 becomes languages[0], so a text in column i belongs to languages[i - 3].
constexpr size_t kFirstLanguageColumn = 3;  // key, then two columns the import does not read
}

// Uses `languages` as a staging list with one name and map per column. Tables are touched only
// after the whole sheet has been read, so a refused row cannot leave some languages merged and
// others not.
void LocDictionary::LoadCSV(const std::string& path) {
    _supportedLanguages.clear();
    languages.clear();
    bool read = CSVReader::LoadFromFile(path, [this](int rowNumber, const std::vector<std::string>& cells) {
        return HandleCSVLine(rowNumber, cells);
    });
    // A failed read merges nothing and keeps the columns read so far for inspection.
    if (!read) return;

    // The import is dated at local midnight expressed in UTC, because table dates compare as UTC
    // instants. At 15:30 on 5 May in a UTC+2 zone this gives 4 May 22:00 UTC. Without a current
    // engine there is no clock to ask, and the minimum date is used.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::compat::DateTime today =
        e ? engine::compat::FromSystemClock(engine::WallClockNow(*e), engine::compat::DateTimeKind::Local)
                .Date()
                .ToUniversalTime()
          : engine::compat::DateTime::MinValue();
    for (const auto& [displayName, texts] : languages) {
        std::string code = LanguageDisplayNameToName(displayName);
        AddTranslations(code, displayName, texts, today);
        _supportedLanguages.push_back(code);
    }
    languages.clear();
    SetCurrentLanguage(DefaultLanguage);
}

// Row 0 must come first: it creates the columns that each later row fills by position.
bool LocDictionary::HandleCSVLine(int rowNumber, const std::vector<std::string>& cells) {
    if (rowNumber == 0) {
        for (size_t i = kFirstLanguageColumn; i < cells.size(); ++i) languages.emplace_back(cells[i], Map{});
        return true;
    }
    // A row without language cells is skipped without an error. The check also keeps the unsigned
    // subtraction below from wrapping round.
    if (cells.size() <= kFirstLanguageColumn) return true;
    // With a five-column header there are two languages; a row of six cells carries three texts
    // and would index languages[2], past the end. A shorter row is accepted, and the languages it
    // does not reach get no entry for the key.
    if (cells.size() - kFirstLanguageColumn > languages.size()) {
        engine::Debug::LogError("Master CSV row " + std::to_string(rowNumber) +
                                " has more cells than the header has columns.");
        return false;
    }
    const std::string& key = cells[0];
    for (size_t i = kFirstLanguageColumn; i < cells.size(); ++i) {
        if (!languages[i - kFirstLanguageColumn].second.Insert(key,
                                                               StripSpacesInsideTagsOrBraces(cells[i]))) {
            engine::Debug::LogError("An item with the same key has already been added. Key: " + key);
            return false;
        }
    }
    return true;
}

// Turns "Hi { user name }, <b >ok</b >" into "Hi {username}, <b>ok</b>". Spaces outside the
// markers stay, and only the space character is dropped, not tabs. Markers do not nest: inside a
// tag a '{' is ordinary text until the '>'.
std::string LocDictionary::StripSpacesInsideTagsOrBraces(const std::string& text) {
    if (text.find_first_of("<{") == std::string::npos) return text;
    enum class State { Outside, InTag, InBraces };
    State state = State::Outside;
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (state) {
            case State::Outside:
                if (c == '<') state = State::InTag;
                if (c == '{') state = State::InBraces;
                break;
            case State::InTag:
                if (c == '>') state = State::Outside;
                break;
            case State::InBraces:
                if (c == '}') state = State::Outside;
                break;
        }
        if (c == ' ' && state != State::Outside) continue;
        result += c;
    }
    return result;
}

}  // namespace host
