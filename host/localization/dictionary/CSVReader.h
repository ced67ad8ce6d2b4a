#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A small reader of comma-separated text: double quotes around a cell keep commas and line feeds
// in it, two double quotes inside quotes give one, carriage returns are dropped everywhere.
struct CSVReader {
    // One row: its number from 0 and its cells. Returning false stops the read there.
    using ReadLineDelegate = std::function<bool(int rowNumber, const std::vector<std::string>& cells)>;

    // Reads the file as UTF-8. False when it cannot be read (logged) or the callback stopped.
    static bool LoadFromFile(const std::string& fileName, const ReadLineDelegate& callback);
    // False when the callback stopped the read.
    static bool LoadFromString(std::string_view text, const ReadLineDelegate& callback);
};

}  // namespace host
