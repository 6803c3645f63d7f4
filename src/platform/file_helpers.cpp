// The file-system helpers the dialogs use: delete a file, create one
// directory, test that a path exists, and the current directory.
#include "platform/pm.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

APIRET DosDelete(PCSZ path) {
    if (!path || !*path) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::error_code ec;
    // Does not follow links: a dangling link can still be deleted, and a link to a directory is
    // removed as a link rather than refused as a directory.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (fs::is_directory(st)) {
        return ERROR_ACCESS_DENIED;
    }
    return fs::remove(path, ec) && !ec ? NO_ERROR : ERROR_ACCESS_DENIED;
}

APIRET DosCreateDir(PCSZ path, PVOID) {
    if (!path || !*path) {
        return ERROR_PATH_NOT_FOUND;
    }
    std::error_code ec;
    if (fs::create_directory(path, ec)) {
        return NO_ERROR;
    }
    // create_directory also returns false for a directory that is already there, so an existing
    // path of any kind is reported as access denied.
    return fs::exists(path, ec) ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
}

BOOL DosPathExists(PCSZ path, ULONG attributes) {
    if (!path || !*path) {
        return FALSE;
    }
    std::error_code ec;
    // Follows links, so a dangling link does not count as existing. FILE_DIRECTORY lets
    // directories count too; it does not shut files out.
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        return FALSE;
    }
    return ((attributes & FILE_DIRECTORY) || !fs::is_directory(st)) ? TRUE : FALSE;
}

APIRET DosQueryCurrentDir(PSZ buffer, ULONG bufferSize) {
    if (!buffer || bufferSize == 0) {
        return ERROR_INVALID_PARAMETER;
    }
    std::error_code ec;
    const std::string dir = fs::current_path(ec).string();
    // The terminator needs room as well: a path of 10 bytes needs 11. On failure the buffer holds
    // an empty string.
    if (ec || dir.size() + 1 > bufferSize) {
        buffer[0] = '\0';
        return ec ? ERROR_PATH_NOT_FOUND : ERROR_BUFFER_OVERFLOW;
    }
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return NO_ERROR;
}
