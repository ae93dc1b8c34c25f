// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one file the program keeps its users' work in: written whole to a new file beside it,
// flushed to the disk and renamed over it, so that a crash or a kill at any moment leaves
// either the old file or the new one, never a part. A symbolic link in its place is followed to
// a regular file of this user, which is read and replaced in its own folder; a link to anything
// else is refused as a file that cannot be read.
#pragma once

#include <ctime>
#include <optional>
#include <sys/types.h>
#include <string>
#include <string_view>

namespace kept {

// A file larger than this is no file the program wrote: a full program writes a few kilobytes.
inline constexpr size_t MaxFileBytes = 4u << 20;

// The folder the file lives in: $XDG_STATE_HOME/vantorel, else ~/.local/state/vantorel; empty
// when neither variable gives an absolute path.
std::string stateFolder();
std::string stateFolder(const char* xdgStateHome, const char* home);

class StateFile {
public:
    explicit StateFile(std::string folder);

    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }

    struct Contents {
        enum class Status { Missing, Read, Unreadable } status = Status::Missing;
        std::string text;
        std::string error;  // why it could not be read
    };
    Contents read() const;

    // Creates the folder when missing and writes `text` as the file; the reason it could not,
    // or nullopt.
    std::optional<std::string> write(std::string_view text);

    // Removes the new files that a run ended before it could rename them, here and beside the
    // file a link leads to.
    void removeLeftovers() const;

    // Creates the folder when missing; the reason no file can be written in it, or nullopt.
    std::optional<std::string> checkWritable() const;

    // Renames whatever is in the file's place (a file, a folder, a pipe; a link, not what it
    // leads to) to a dated name beside it, for the user to look at; that name, or nullopt when
    // it cannot be moved.
    std::optional<std::string> setAside(std::time_t now) const;

    // Writes `text` whole under a dated name beside the file ("work-<label>-<date>.json"),
    // never over anything there; that name, or nullopt when it cannot be written.
    std::optional<std::string> keepAside(std::string_view text, std::time_t now, const char* label) const;

    // The folder's lock, held while a copy of the program reads, merges and writes the file, so
    // that two copies never interleave those steps. The folder and not a file of its own is
    // locked: the file itself is replaced at every write.
    class Lock {
    public:
        enum class State {
            Held,
            Busy,         // another copy held it all the while
            Unsupported,  // the folder cannot be locked here: the steps go on without
        };
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Lock(Lock&& other) noexcept : fd_(other.fd_), state_(other.state_) { other.fd_ = -1; }
        Lock& operator=(Lock&&) = delete;
        ~Lock();
        State state() const { return state_; }

    private:
        friend class StateFile;
        Lock(int fd, State state) : fd_(fd), state_(state) {}
        int fd_;
        State state_;
    };
    // Tries for a short, bounded while: a copy holds the lock for milliseconds, and the window's
    // thread must not wait on a copy that hangs.
    Lock lock() const;

    // The call that writes the new file's bytes; a test makes it fail as a full disk does.
    using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
    void setWriteCall(WriteCall call) { writeCall_ = call; }

private:
    std::string folder_;
    std::string path_;
    WriteCall writeCall_;
};

}  // namespace kept
