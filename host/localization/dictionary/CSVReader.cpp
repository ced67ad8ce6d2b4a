/*
 * Turns comma-separated text into rows of cells, walking the characters once and handing each
 * finished row to a callback. Loading a file reads it whole and then takes the same path as
 * loading a string, so a false result covers both a failed read and a callback that stopped.
 */
#include "host/localization/dictionary/CSVReader.h"

#include <optional>

#include "engine/services/FileUtil.h"

namespace host {

bool CSVReader::LoadFromFile(const std::string& fileName, const ReadLineDelegate& callback) {
    std::optional<std::string> text = engine::File::ReadAllText(fileName);
    return text && LoadFromString(*text, callback);
}

bool CSVReader::LoadFromString(std::string_view text, const ReadLineDelegate& callback) {
    std::vector<std::string> row;
    std::string cell;
    bool inQuotes = false;
    // A cell has begun once anything (even an empty quoted text or a comma before it) was read.
    bool pending = false;
    int rowNumber = 0;
    // Closes the last cell, since no comma follows it. "a,b" reaches the line end with "a" in the
    // row and "b" still in the cell.
    auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        bool goOn = !callback || callback(rowNumber++, row);
        row.clear();
        pending = false;
        return goOn;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') continue;
        if (inQuotes) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == '"') {
            inQuotes = true;
            pending = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            pending = true;
        } else if (c == '\n') {
            if (!endRow()) return false;
        } else {
            cell += c;
            pending = true;
        }
    }
    // Text without a final line feed still owes its last row, while text ending in one adds no
    // empty row.
    if (pending && !endRow()) return false;
    return true;
}

}  // namespace host
