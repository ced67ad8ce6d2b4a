/*
 * Streams a body to disk: Begin opens the file, ReceiveData writes to it, and Complete or Abandon
 * closes it before marking the handler done.
 */
#include "engine/net/DownloadHandlerFile.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine::net {

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path path) : _path(std::move(path)) {}

DownloadHandlerFile::~DownloadHandlerFile() {
    Close();
}

bool DownloadHandlerFile::Begin(long long contentLength) {
    DownloadHandler::Begin(contentLength);
    std::error_code ec;
    // The error code is not checked, because a folder that could not be made shows up as a failing
    // fopen below.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    _file = std::fopen(_path.c_str(), "wb");
    if (!_file) {
        Debug::LogError("Could not open the download file for writing: " + _path.string());
        return false;
    }
    return true;
}

bool DownloadHandlerFile::ReceiveData(const uint8_t* data, size_t length) {
    if (!_file) return false;
    if (std::fwrite(data, 1, length, _file) != length) {
        Debug::LogError("Could not write the download file: " + _path.string());
        return false;
    }
    return true;
}

void DownloadHandlerFile::Complete() {
    Close();
    DownloadHandler::Complete();
}

void DownloadHandlerFile::Abandon() {
    // Closed before the removal, since some systems refuse to delete an open file.
    Close();
    if (_removeFileOnAbort) {
        std::error_code ec;
        std::filesystem::remove(_path, ec);
    }
    DownloadHandler::Abandon();
}

void DownloadHandlerFile::Close() {
    if (_file) std::fclose(_file);
    // Clearing the pointer lets the destructor call Close again after Complete or Abandon.
    _file = nullptr;
}

}  // namespace engine::net
