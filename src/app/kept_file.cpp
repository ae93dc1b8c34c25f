// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "app/kept_work.h"

namespace app {

namespace {

// What tells a file changed without reading it: its change time, size and inode.
std::string stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + " " +
           std::to_string(st.st_size) + " " + std::to_string(st.st_ino);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

const KeptWindow* keptWindowNamed(const std::string& name)
{
    for (const KeptWindow& w : keptWindows())
        if (name == w.name)
            return &w;
    return nullptr;
}

bool holds(const kept::Tree& list, const std::string& text)
{
    return list.is_array() && std::find(list.begin(), list.end(), text) != list.end();
}

// When the process `pid` started, in clock ticks after the boot; nullopt when none runs.
std::optional<std::string> startOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return std::nullopt;
    // The name in brackets may hold blanks: the fields are counted after its end.
    std::istringstream after(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int n = 3; n <= 22 && after >> field; ++n)
        if (n == 22)
            return field;
    return std::nullopt;
}

}  // namespace

std::string newCopyId()
{
    std::random_device random;
    char id[17];
    std::snprintf(id, sizeof id, "%08x%08x", random(), random());
    const pid_t pid = ::getpid();
    return std::to_string(pid) + "." + startOf(pid).value_or("0") + "." + id;
}

bool copyRunning(const std::string& id)
{
    // "<process>.<its start>.<random>"; any other id is of an earlier version: taken as gone.
    const size_t first = id.find('.'), second = first == std::string::npos ? first : id.find('.', first + 1);
    if (second == std::string::npos || first == 0 || first > 9 ||
        id.find_first_not_of("0123456789") != first)
        return false;
    const auto pid = static_cast<pid_t>(std::stol(id.substr(0, first)));
    if (pid <= 0)
        return false;
    // The start time tells the copy from a later process that took its number.
    const std::optional<std::string> start = startOf(pid);
    if (start)
        return *start == id.substr(first + 1, second - first - 1);
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

KeptFile::KeptFile(std::string folder, bool fresh, std::string copyId)
    : file_(std::move(folder)), fresh_(fresh), copyId_(std::move(copyId))
{
}

void KeptFile::tell(Outcome& out, std::string text, Mark mark) { out.told.push_back({std::move(text), std::move(mark)}); }

void KeptFile::cannotKeep(Outcome& out, const std::string& why)
{
    if (toldCannotKeep_)
        return;
    toldCannotKeep_ = true;
    tell(out, cannotKeepMessage(file_.folder(), why));
}

Outcome KeptFile::finish(Outcome out)
{
    out.says = true;
    out.toldCannotKeep = toldCannotKeep_;
    out.leftInPlace = leftInPlace_;
    out.written = written_;
    return out;
}

Outcome KeptFile::start(std::time_t now, const Restore& restore, const std::function<Capture()>& capture)
{
    Outcome out;
    if (file_.folder().empty()) {
        cannotKeep(out, "neither XDG_STATE_HOME nor HOME names a folder");
        return finish(std::move(out));
    }
    if (fresh_)
        return out;
    const std::optional<std::string> unwritable = file_.checkWritable();
    if (!unwritable)
        file_.removeLeftovers();
    // Under the lock, so that a file another copy writes meanwhile is not moved aside; should
    // the lock not come, the file is read all the same: each write replaces it whole.
    {
        const kept::StateFile::Lock lock = file_.lock();
        startLocked(out, now, restore, capture, unwritable);
    }
    return finish(std::move(out));
}

void KeptFile::startLocked(Outcome& out, std::time_t now, const Restore& restore,
                           const std::function<Capture()>& capture, const std::optional<std::string>& unwritable)
{
    const kept::StateFile::Contents contents = file_.read();
    using Status = kept::StateFile::Contents::Status;
    const std::optional<NotTaken> refused =
        contents.status == Status::Missing      ? std::nullopt
        : contents.status == Status::Unreadable ? std::optional<NotTaken>({NotTaken::Kind::Unreadable, {}, contents.error})
                                                : restore(contents.text);
    if (!refused) {
        lookAt(capture());
        // What was read needs no writing until it changes.
        if (contents.status == Status::Read) {
            const kept::Document read = kept::documentOf(contents.text);
            for (auto& [name, h] : held_)
                if (const auto it = read.windows.find(name); it != read.windows.end()) {
                    h.file = kept::fieldsOf(h.window->shape, *it);
                    h.good = *it;
                }
            // A note whose copy ended before its user was told: told now, at this start.
            for (const kept::Tree& note : read.notes) {
                const std::string& file = note["file"].get_ref<const std::string&>();
                notesSeen_.insert(file);
                Mark mark{file, {}};
                for (const char* role : {"copy", "for"})
                    if (const auto id = note.find(role); id != note.end() && !holds(note["told"], *id) &&
                                                         !copyRunning(id->get<std::string>()))
                        mark.copies.push_back(id->get<std::string>());
                if (!mark.copies.empty())
                    tell(out, lastRunMessage(note["fields"].get<std::vector<std::string>>(), file_.folder() + "/" + file),
                         std::move(mark));
            }
            inStep_ = true;
            lookedAt_ = stampOf(file_.path());
        }
        if (unwritable)
            cannotKeep(out, *unwritable);
        return;
    }
    // One message either way: the file was moved aside, or it stays where it is untouched.
    if (const std::optional<std::string> aside = unwritable ? std::nullopt : file_.setAside(now)) {
        tell(out, unreadableMessage(*refused, *aside));
        return;
    }
    leftInPlace_ = true;
    toldCannotKeep_ = true;
    tell(out, leftInPlaceMessage(file_.path()));
}

bool KeptFile::lookAt(const Capture& capture)
{
    for (const WindowCapture& c : capture.windows) {
        Held& h = held_[c.window->name];
        h.window = c.window;
        h.form = c.form;
        h.title = c.title;
        auto record = std::make_shared<const kept::Tree>(kept::recordOf(*c.figures));
        // A window that did not change since is not divided again.
        if (h.record && *h.record == *record)
            continue;
        h.record = std::move(record);
        h.now = kept::fieldsOf(c.window->shape, *h.record);
        // A window new here holds nothing of the user's yet.
        if (!h.own)
            h.own = h.now;
        h.changed = !kept::sameFields(h.now, *h.own);
    }
    return changedHere();
}

bool KeptFile::changedHere()
{
    return std::any_of(held_.begin(), held_.end(), [](const auto& h) { return h.second.changed; });
}

Outcome KeptFile::save(const Capture& capture, std::time_t now)
{
    Outcome out;
    // A fresh run leaves the kept work as it was for the next.
    if (file_.folder().empty() || leftInPlace_ || fresh_)
        return out;
    const bool changed = lookAt(capture);
    // After a failure the same work is tried again: the disk may have room now.
    if (inStep_ && !changed && marks_.empty() && !badInFile_)
        return look(false);
    if (const std::optional<std::string> why = file_.checkWritable()) {
        cannotKeep(out, *why);
        return finish(std::move(out));
    }
    {
        const kept::StateFile::Lock lock = file_.lock();
        if (lock.state() == kept::StateFile::Lock::State::Busy)
            cannotKeep(out, LockBusy);
        else
            saveLocked(out, now);
    }
    return finish(std::move(out));
}

std::optional<KeptFile::InFile> KeptFile::fileToMerge(Outcome& out, std::time_t now)
{
    const kept::StateFile::Contents contents = file_.read();
    using Status = kept::StateFile::Contents::Status;
    if (contents.status == Status::Missing)
        return InFile{};
    if (contents.status == Status::Read) {
        try {
            kept::Document read = kept::documentOf(contents.text);
            return InFile{std::move(read.windows), std::move(read.notes), std::move(read.writer)};
        } catch (const std::exception&) {
        }
    }
    // Not the file this copy or another wrote: kept for the user before it is replaced.
    const std::optional<std::string> aside = contents.status == Status::Read
                                                 ? file_.keepAside(contents.text, now, "unreadable")
                                                 : file_.setAside(now);
    if (!aside) {
        cannotKeep(out, "a file in its place can neither be read nor kept aside");
        return std::nullopt;
    }
    if (!toldReplaced_) {
        toldReplaced_ = true;
        tell(out, changedUnreadableMessage(*aside));
    }
    return InFile{};
}

kept::Tree KeptFile::checked(const Held& h, const kept::Tree& record, std::vector<kept::Tree>* bad) const
{
    auto passes = [&](const kept::Tree& r) {
        try {
            kept::Fields fields(r, false);
            h.window->visit(*h.form, fields);
            return true;
        } catch (const std::exception&) {  // Refused, or the library's own from an unexpected tree
            return false;
        }
    };
    if (!h.form || passes(record))
        return record;
    // Field by field onto the last good record: what passes is taken, what fails is set aside.
    const kept::Shape& shape = h.window->shape;
    kept::Tree out = h.good ? *h.good : *h.record;
    kept::FieldValues outFields = kept::fieldsOf(shape, out);
    const kept::FieldValues read = kept::fieldsOf(shape, record);
    std::set<std::string> fieldKeys;
    for (const kept::Unit& u : kept::unitsOf(shape))
        fieldKeys.merge(kept::keysOf(shape, u));
    for (const kept::Unit& u : kept::unitsOf(shape)) {
        kept::FieldValues part = kept::unitOf(read, u);
        bool whole = kept::holdsUnit(shape, u, record);
        if (u.rest) {
            // The rest holds what is left of the keys the fields hold parts of; a key of its
            // own missing is damage.
            const kept::Tree good = kept::unitOf(outFields, u).values.at(u.key);
            kept::Tree& rest = part.values.at(u.key);
            for (auto it = good.begin(); it != good.end(); ++it)
                if (!rest.contains(it.key())) {
                    whole = whole && fieldKeys.count(it.key());
                    rest[it.key()] = it.value();
                }
        }
        if (whole && part == kept::unitOf(outFields, u))
            continue;
        if (whole) {
            kept::FieldValues trial = kept::withUnit(outFields, u, part);
            kept::Tree candidate = kept::withFields(shape, out, trial);
            if (passes(candidate)) {
                out = std::move(candidate);
                outFields = std::move(trial);
                continue;
            }
        }
        if (bad)
            bad->push_back({{"window", h.title}, {"field", u.name}, {"value", kept::unitValue(read, u)}});
    }
    return out;
}

void KeptFile::tellNotes(Outcome& out, const kept::Tree& notes)
{
    for (const kept::Tree& note : notes) {
        const std::string& file = note["file"].get_ref<const std::string&>();
        if (!notesSeen_.insert(file).second || note["copy"] == copyId_ || holds(note["told"], copyId_))
            continue;
        // The figures kept aside were this copy's, or those of a copy that ended, whose user
        // is this copy's: told here, and not again at a start.
        Mark mark{file, {copyId_}};
        if (const auto forCopy = note.find("for"); forCopy != note.end() && *forCopy != copyId_) {
            if (copyRunning(forCopy->get<std::string>()))
                continue;
            mark.copies.push_back(*forCopy);
        }
        tell(out, otherCopyKeptMessage(note["fields"].get<std::vector<std::string>>(), file_.folder() + "/" + file),
             std::move(mark));
    }
}

void KeptFile::saveLocked(Outcome& out, std::time_t now)
{
    const std::optional<InFile> inFile = fileToMerge(out, now);
    if (!inFile)
        return;
    tellNotes(out, inFile->notes);
    // Windows only the file holds are kept as they are.
    kept::Tree windows = inFile->windows;
    std::vector<std::string> conflicts;
    kept::Tree theirs = kept::Tree::array();
    std::vector<kept::Tree> bad;
    for (auto& [name, h] : held_) {
        if (!h.record)
            continue;
        const auto there = inFile->windows.find(name);
        const kept::Tree inThere = there == inFile->windows.end() ? kept::Tree() : checked(h, *there, &bad);
        // A window this copy did not change is written as the file has it.
        if (!h.changed) {
            windows[name] = inThere.is_null() ? *h.record : inThere;
            continue;
        }
        kept::WindowMerge merged = kept::mergeWindow(h.window->shape, h.now, *h.own, inThere, h.file);
        for (kept::Conflict& c : merged.conflicts) {
            conflicts.push_back(h.title + ": " + c.field);
            theirs.push_back({{"window", h.title}, {"field", c.field}, {"value", std::move(c.theirs)}});
        }
        windows[name] = std::move(merged.record);
    }
    std::optional<std::string> badAside;
    std::vector<std::string> badNames;
    if (!bad.empty()) {
        for (const kept::Tree& b : bad)
            badNames.push_back(b["window"].get<std::string>() + ": " + b["field"].get<std::string>());
        const kept::Tree kept = {{"format", "vantorel-unreadable-figures"}, {"fields", bad}};
        badAside = file_.keepAside(kept.dump(2, ' ', false, kept::Tree::error_handler_t::replace) + "\n", now,
                                   "unreadable-figures");
        if (!badAside) {
            cannotKeep(out, "figures there that cannot be read cannot be kept aside");
            return;
        }
    }
    kept::Tree notes = inFile->notes;
    std::optional<std::string> aside;
    if (!conflicts.empty()) {
        // Only the other copy's figures that this copy's replace, each with its window and name.
        const kept::Tree kept = {{"format", "vantorel-other-copy"}, {"fields", std::move(theirs)}};
        aside = file_.keepAside(kept.dump(2, ' ', false, kept::Tree::error_handler_t::replace) + "\n", now,
                                "other-copy");
        if (!aside) {
            cannotKeep(out, "another copy's work there cannot be kept aside");
            return;
        }
        notesSeen_.insert(nameOf(*aside));
        kept::Tree note = {{"copy", copyId_}, {"file", nameOf(*aside)}, {"fields", conflicts}, {"told", kept::Tree::array()}};
        // The copy whose figures these were wrote the file last.
        if (!inFile->writer.empty() && inFile->writer != copyId_)
            note["for"] = inFile->writer;
        notes.push_back(std::move(note));
    }
    for (kept::Tree& note : notes)
        for (const Mark& mark : marks_)
            if (note["file"] == mark.file)
                for (const std::string& copy : mark.copies)
                    if (!holds(note["told"], copy))
                        note["told"].push_back(copy);
    if (notes.size() > kept::MaxNotes)
        notes.erase(notes.begin(), notes.end() - static_cast<std::ptrdiff_t>(kept::MaxNotes));
    if (const std::optional<std::string> failed = file_.write(kept::compose(windows, notes, copyId_))) {
        cannotKeep(out, *failed);
        return;
    }
    marks_.clear();
    badInFile_ = false;
    findTakes(out, windows, true);
    written_ = lookedAt_ = stampOf(file_.path());
    inStep_ = true;
    if (badAside)
        tell(out, unreadableFiguresMessage(badNames, *badAside));
    if (aside)
        tell(out, otherCopyMessage(conflicts, *aside), {nameOf(*aside), {copyId_}});
    if (toldCannotKeep_) {
        toldCannotKeep_ = false;
        tell(out, keptAgainMessage(file_.folder()));
    }
}

void KeptFile::findTakes(Outcome& out, const kept::Tree& windows, bool moveBases)
{
    for (auto& [name, h] : held_) {
        const auto there = windows.find(name);
        if (there == windows.end() || !h.own)
            continue;
        const kept::Shape& shape = h.window->shape;
        const kept::FieldValues inFile = kept::fieldsOf(shape, *there);
        const kept::FieldValues& own = *h.own;
        kept::FieldValues fileBase = h.fileBase(), newBase = inFile;
        Take take;
        take.window = h.window;
        for (const kept::Unit& u : kept::unitsOf(shape)) {
            // Where the user left a window is this copy's own.
            if (u.rest && shape.restQuiet)
                continue;
            const kept::FieldValues theirs = kept::unitOf(inFile, u), mine = kept::unitOf(h.now, u);
            // Changed here since the base: the next save merges it.
            if (theirs == mine || !(mine == kept::unitOf(own, u)))
                continue;
            const kept::FieldValues base = kept::unitOf(fileBase, u);
            if (theirs == base)
                continue;
            take.units.push_back(u);
            take.theirs = kept::withUnit(std::move(take.theirs), u, theirs);
            take.mine = kept::withUnit(std::move(take.mine), u, mine);
            // Until the window takes it, the base stays as both last agreed: a change made here
            // on the old figure is then a conflict.
            newBase = kept::withUnit(std::move(newBase), u, base);
        }
        if (moveBases) {
            if (h.changed) {
                h.own = h.now;
                h.changed = false;
            }
            h.file = std::move(newBase);
            h.good = *there;
        }
        if (!take.units.empty())
            out.takes.push_back(std::move(take));
    }
    // A window the other copy made and this one has not: made here with the other's figures.
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        const KeptWindow* w = keptWindowNamed(it.key());
        if (w && !held_.count(it.key())) {
            Take take;
            take.window = w;
            take.whole = true;
            take.record = it.value();
            out.takes.push_back(std::move(take));
        }
    }
}

Outcome KeptFile::look(bool again)
{
    Outcome out;
    if (file_.folder().empty() || fresh_ || leftInPlace_ || !inStep_)
        return out;
    const std::string stamp = stampOf(file_.path());
    if (stamp == lookedAt_ && !again)
        return finish(std::move(out));
    lookedAt_ = stamp;
    const kept::StateFile::Contents contents = file_.read();
    if (contents.status != kept::StateFile::Contents::Status::Read)
        return finish(std::move(out));
    kept::Document read;
    try {
        read = kept::documentOf(contents.text);
    } catch (const std::exception&) {  // not a file a copy wrote: a save soon keeps it aside
        out.writeSoon = !std::exchange(badInFile_, true);
        return finish(std::move(out));
    }
    tellNotes(out, read.notes);
    kept::Tree windows = kept::Tree::object();
    std::vector<kept::Tree> bad;
    for (auto it = read.windows.begin(); it != read.windows.end(); ++it) {
        const auto h = held_.find(it.key());
        windows[it.key()] = h == held_.end() || !h->second.record ? it.value() : checked(h->second, it.value(), &bad);
    }
    // Figures that cannot be read: a save soon sets them aside, and tells; a save that fails
    // is retried as any other.
    if (!bad.empty())
        out.writeSoon = !std::exchange(badInFile_, true);
    findTakes(out, windows, false);
    return finish(std::move(out));
}

void KeptFile::taken(const Take& take, const WindowCapture& after)
{
    Held& h = held_[take.window->name];
    h.window = take.window;
    h.form = after.form;
    h.title = after.title;
    auto record = std::make_shared<const kept::Tree>(kept::recordOf(*after.figures));
    const kept::FieldValues now = kept::fieldsOf(take.window->shape, *record);
    if (take.whole || !h.own) {
        h.own = now;
        h.file = kept::fieldsOf(take.window->shape, take.record);
        h.good = take.record;
    } else {
        kept::FieldValues file = h.fileBase();
        for (const kept::Unit& u : take.units) {
            h.own = kept::withUnit(std::move(*h.own), u, kept::unitOf(now, u));
            file = kept::withUnit(std::move(file), u, kept::unitOf(take.theirs, u));
        }
        h.file = std::move(file);
    }
    h.record = std::move(record);
    h.now = now;
    h.changed = !kept::sameFields(h.now, *h.own);
}

void KeptFile::opened(const KeptWindow& window, const kept::Copied& before, const kept::Copied& after)
{
    Held& h = held_[window.name];
    h.window = &window;
    // What the opening moved by itself is no change: the base moves with it, field by field.
    kept::FieldValues now = kept::fieldsOf(window.shape, kept::recordOf(after));
    h.own = h.own ? kept::rebased(*h.own, kept::fieldsOf(window.shape, kept::recordOf(before)), now) : std::move(now);
    h.record.reset();
}

void KeptFile::told(const Mark& mark)
{
    if (!mark.file.empty())
        marks_.push_back(mark);
}

}  // namespace app
