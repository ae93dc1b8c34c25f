#include "kept/state_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kept {

namespace {

constexpr const char* FileName = "work.json";

std::string reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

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

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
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

StateFile::StateFile(std::string folder) : folder_(std::move(folder)), path_(folder_ + "/" + FileName) {}

StateFile::Contents StateFile::read() const
{
    Contents out;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            out.status = Contents::Status::Missing;
        } else {
            out.status = Contents::Status::Unreadable;
            out.error = reason("cannot open it", errno);
        }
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

void StateFile::removeLeftovers() const
{
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return;
    // The names mkstemp gives: the file's name, a point and six characters.
    const std::string prefix = std::string(FileName) + ".";
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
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
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return reason("no file can be written there", errno);
    // Written whole and on the disk before the rename makes it the file.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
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
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return reason("cannot replace the file", error);
    }
    // The rename itself on the disk.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<std::string> StateFile::setAside(std::time_t now) const
{
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string base = folder_ + "/work-unreadable-" + stamp;
    for (int n = 0; n < 100; ++n) {
        const std::string aside = base + (n ? "-" + std::to_string(n) : "") + ".json";
        // link then unlink: never over a file set aside before.
        if (::link(path_.c_str(), aside.c_str()) == 0) {
            ::unlink(path_.c_str());
            return aside;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kept
