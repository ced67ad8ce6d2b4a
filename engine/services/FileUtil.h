#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File helpers with the system's file API semantics, minus the exceptions: every failure is
// logged as an error and gives the stated result. Paths are UTF-8; returned paths use '/'.
namespace engine::File {

// The file's text as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 (LE or BE, with its mark)
// is converted (unpaired surrogates become U+FFFD). Other bytes are returned as they are.
std::optional<std::string> ReadAllText(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);

// Create or truncate. The folder must exist.
bool WriteAllText(const std::filesystem::path& path, std::string_view text);
bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Replaces the file so that a crash at any point leaves either the old or the new content: the
// bytes go to a temporary file beside it (unique per call, so concurrent writers never share
// one), which is flushed to disk and then renamed over the target; the folder is synced after.
// beforeReplace, when set, runs between the flush and the rename with the temporary file's path;
// returning false stops there (the temporary file is left behind, as a crash would leave it) and
// the call returns false. It exists for crash-safety tests.
using BeforeReplace = std::function<bool(const std::filesystem::path& temporaryFile)>;
bool WriteAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     const BeforeReplace& beforeReplace = {});
bool WriteAtomically(const std::filesystem::path& path, std::string_view text,
                     const BeforeReplace& beforeReplace = {});

// As WriteAtomically, without waiting for the disk: a process that dies still never leaves half a
// file, but a power cut may lose the new file or leave it empty. For cache files whose readers
// check what they read and can fetch it again; on a busy disk a sync can take a second or more.
bool WriteAtomicallyUnsynced(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool WriteAtomicallyUnsynced(const std::filesystem::path& path, std::string_view text);

// Removes the temporary files that interrupted atomic writes of `path` left beside it (those of
// processes that no longer run); returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// A file (not a folder) exists.
bool Exists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);

// Deletes a file. A missing file is not an error (true); a folder is (false).
bool Delete(const std::filesystem::path& path);
// Deletes a folder; without recursive it must be empty. A missing folder is an error.
bool DeleteDirectory(const std::filesystem::path& path, bool recursive);
// Creates the folder and its parents; an existing folder is fine.
bool CreateDirectory(const std::filesystem::path& path);

// Files directly in dir (or below it, when recursive) whose file name matches pattern, where '*'
// is any run of characters and '?' one character (case-sensitive). Sorted by path, ordinal.
// A missing folder logs an error and gives none.
std::vector<std::string> EnumerateFiles(const std::filesystem::path& dir, std::string_view pattern = "*",
                                        bool recursive = false);

// Moves or renames a file (or a folder onto a free name). An existing target is replaced only with
// overwrite; a folder is never replaced. Works across file systems (copy, then delete).
bool Move(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
// Copies a file; an existing target is replaced only with overwrite.
bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);

// Joins with '/', unless b is absolute (then b) or either part is empty (then the other).
std::string Combine(std::string_view a, std::string_view b);

// "file:///abs/path"; bytes outside the URI path characters (spaces, '%', '#', '?', non-ASCII
// UTF-8) are percent-encoded. A relative path is made absolute first.
std::string ToFileUri(std::string_view path);

// True when name matches a '*'/'?' pattern (the EnumerateFiles rule).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace engine::File
