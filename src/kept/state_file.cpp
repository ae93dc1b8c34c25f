// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kept/state_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace kept {

namespace {

constexpr const char* FileName = "work.json";

std::string reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Where the kept bytes are: the file's own place, or the file a link there leads to (as
// dotfile managers keep them); `error` says why a link leads to no file this copy may use.
struct Place {
    std::string path;
    std::string folder;
    bool linked = false;
    std::string error;
};

Place placeOf(const std::string& path, const std::string& folder)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {path, folder, false, {}};
    // Followed afresh at every call, the user may point it elsewhere; a chain as far as the
    // system follows one, a loop ending in ELOOP.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        const int error = errno;
        return {path, folder, true,
                error == ENOENT ? "it links to a file that is missing" : reason("cannot open it", error)};
    }
    Place out{real, {}, true, {}};
    std::free(real);
    out.folder = out.path.substr(0, std::max<size_t>(out.path.rfind('/'), 1));
    if (::stat(out.path.c_str(), &st) != 0)
        out.error = reason("cannot open it", errno);
    else if (!S_ISREG(st.st_mode))
        out.error = "it is not a file";
    else if (st.st_uid != ::geteuid())  // replaced at every save: never another user's file
        out.error = "it links to another user's file";
    return out;
}

// Creates `folder` and its missing parents, as mkdir -p.
bool makeFolders(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(StateFile::WriteCall call, int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = call(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string stateFolder() { return stateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::string stateFolder(const char* state, const char* home)
{
    if (state && state[0] == '/')
        return std::string(state) + "/vantorel";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/vantorel";
    return {};
}

StateFile::StateFile(std::string folder)
    : folder_(std::move(folder)), path_(folder_ + "/" + FileName), writeCall_(&::write)
{
}

StateFile::Contents StateFile::read() const
{
    Contents out;
    out.status = Contents::Status::Unreadable;
    const Place place = placeOf(path_, folder_);
    if (!place.error.empty()) {
        out.error = place.error;
        return out;
    }
    // Only a regular file is opened: a pipe would block the start, a device may act on an open.
    struct stat st {};
    if (::stat(place.path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            out.status = Contents::Status::Missing;
        else
            out.error = reason("cannot open it", errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = "it is not a file";
        return out;
    }
    if (st.st_size > static_cast<off_t>(MaxFileBytes)) {
        out.error = "it is too large";
        return out;
    }
    // Non-blocking, and checked again once open: it may have been replaced since.
    const int fd = ::open(place.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            out.status = Contents::Status::Missing;
        else
            out.error = reason("cannot open it", errno);
        return out;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = "it is not a file";
        ::close(fd);
        return out;
    }
    out.status = Contents::Status::Read;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.status = Contents::Status::Unreadable;
            out.error = reason("cannot read it", errno);
            break;
        }
        if (n == 0)
            break;
        // A file that grows while it is read stops at the bound all the same.
        if (out.text.size() + static_cast<size_t>(n) > MaxFileBytes) {
            out.status = Contents::Status::Unreadable;
            out.error = "it is too large";
            out.text.clear();
            break;
        }
        out.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// Removes from `folder` the new files made for `name` that a run left when it ended before it
// could rename them. `earlierForm`: those of an earlier version as well, which wrote only in the
// state folder. `keep`: the file the kept place leads to, which stays whatever its name.
void removeNewFiles(const std::string& folder, const std::string& name, bool earlierForm, const struct stat* keep)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = name + ".";
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = entry.substr(prefix.size());
        // What an earlier version left: the file's name, a point and six characters.
        bool leftover = earlierForm && rest.size() == 6;
        // The new files of a run: its process number, a point and six characters. Another copy
        // running still writes its own.
        const size_t point = rest.find('.');
        if (point != std::string::npos && point > 0 && point <= 9 && rest.size() == point + 7 &&
            rest.find_first_not_of("0123456789") == point) {
            const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, point)));
            leftover = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        }
        struct stat st {};
        if (leftover && keep && ::fstatat(::dirfd(dir), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_dev == keep->st_dev && st.st_ino == keep->st_ino)
            leftover = false;
        if (leftover)
            ::unlinkat(::dirfd(dir), entry.c_str(), 0);
    }
    ::closedir(dir);
}

}  // namespace

void StateFile::removeLeftovers() const
{
    struct stat target {};
    const struct stat* keep = ::stat(path_.c_str(), &target) == 0 ? &target : nullptr;
    removeNewFiles(folder_, FileName, true, keep);
    // Through a link the new files are made beside the file it leads to.
    const Place place = placeOf(path_, folder_);
    if (place.linked && place.error.empty())
        removeNewFiles(place.folder, place.path.substr(place.path.rfind('/') + 1), false, keep);
}

std::optional<std::string> StateFile::checkWritable() const
{
    if (folder_.empty())
        return "neither XDG_STATE_HOME nor HOME names a folder";
    if (!makeFolders(folder_))
        return reason("the folder cannot be made", errno);
    if (::access(folder_.c_str(), W_OK | X_OK) != 0)
        return reason("no file can be written there", errno);
    return std::nullopt;
}

std::optional<std::string> StateFile::write(std::string_view text)
{
    if (const std::optional<std::string> why = checkWritable())
        return why;
    // Through a link, the file it leads to is replaced in its own folder: the link stays.
    const Place place = placeOf(path_, folder_);
    if (!place.error.empty())
        return place.error;
    const std::string unwritable = place.folder == folder_ ? "no file can be written there"
                                                           : "no file can be written in " + place.folder;
    // Named by the process, so that the start of another copy leaves it alone.
    std::string temp = place.path + "." + std::to_string(::getpid()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return reason(unwritable, errno);
    // Written whole and on the disk before the rename makes it the file.
    if (!writeAll(writeCall_, fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return reason("cannot write the file", error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return reason("cannot write the file", error);
    }
    if (::rename(temp.c_str(), place.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return reason("cannot replace the file", error);
    }
    // The rename itself on the disk.
    const int dir = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

namespace {

// "work-<label>-2026-03-04-050607.json", then "...-1.json" and on while a name is taken.
std::string datedName(const std::string& folder, const char* label, std::time_t now, int n)
{
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return folder + "/work-" + label + "-" + stamp + (n ? "-" + std::to_string(n) : "") + ".json";
}

constexpr int DatedNames = 100;

// Renames `from` to a dated name that nothing holds yet; that name, or nullopt.
std::optional<std::string> renameToDatedName(const std::string& from, const std::string& folder, const char* label,
                                             std::time_t now)
{
    for (int n = 0; n < DatedNames; ++n) {
        const std::string aside = datedName(folder, label, now, n);
        // Moved whatever it is, and never over anything set aside before. A hard link would fail
        // for a folder, and for another user's file where protected hard links are on.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EINVAL) {  // a file system without the flag: the name checked first
            struct stat st {};
            if (::lstat(aside.c_str(), &st) == 0)
                continue;
            if (::rename(from.c_str(), aside.c_str()) == 0)
                return aside;
            return std::nullopt;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StateFile::setAside(std::time_t now) const
{
    return renameToDatedName(path_, folder_, "unreadable", now);
}

std::optional<std::string> StateFile::keepAside(std::string_view text, std::time_t now, const char* label) const
{
    // Written as the file is, under a new file's name that the start of a later run clears
    // should this one end before the rename.
    std::string temp = path_ + "." + std::to_string(::getpid()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return std::nullopt;
    const bool written = writeAll(writeCall_, fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    const std::optional<std::string> aside = renameToDatedName(temp, folder_, label, now);
    if (!aside)
        ::unlink(temp.c_str());
    return aside;
}

StateFile::Lock::~Lock()
{
    if (fd_ >= 0)
        ::close(fd_);  // lets the lock go
}

StateFile::Lock StateFile::lock() const
{
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Lock(-1, Lock::State::Unsupported);
    // Long enough for the other copy's write on a busy machine: a shorter wait told the user
    // the work could not be kept while that write was still going.
    constexpr int Tries = 100;
    const timespec pause{0, 10'000'000};  // 10 ms: 1 s in all
    int error = EWOULDBLOCK;
    for (int n = 0; n < Tries && (error == EWOULDBLOCK || error == EINTR); ++n) {
        if (n > 0)
            ::nanosleep(&pause, nullptr);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Lock(fd, Lock::State::Held);
        error = errno;
    }
    ::close(fd);
    return Lock(-1, error == EWOULDBLOCK || error == EINTR ? Lock::State::Busy : Lock::State::Unsupported);
}

}  // namespace kept
