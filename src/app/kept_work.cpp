// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_work.h"

#include <cstdio>
#include <random>
#include <sys/stat.h>
#include <utility>

#include "calc/window/kavocalc.h"
#include "equations/frmEqtns.h"
#include "finance/annuity.h"
#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "kept/document.h"
#include "kept/fields.h"
#include "statistics/frmStatistics.h"
#include "sumchart/KavoSum.h"
#include "units/frmConver.h"
#include "window_names.h"

namespace app {

namespace {

template <class Window>
void visit(ui::Form& form, kept::Fields& fields)
{
    static_cast<Window&>(form).keepFields(fields);
}

// The window's fields, checked (`take` false) or taken from `record`. The form is created,
// not loaded: its first opening then loads it as a reopening would.
void readWindow(ui::Desktop& desktop, const KeptWindow& w, const kept::Tree& record, bool take)
{
    ui::Form* form = desktop.form(w.name);
    if (!form)
        throw kept::Refused(std::string("no window ") + w.name);
    kept::Fields fields(record, take);
    w.visit(*form, fields);
}

}  // namespace

const std::vector<KeptWindow>& keptWindows()
{
    static const std::vector<KeptWindow> all = {
        // The windows whose data a user types one figure at a time merge figure by figure; in
        // the others every figure follows from the rest, and the window is one field.
        {window::KavoCalc, &visit<calc::KavoCalc>, calc::KavoCalc::keptShape()},
        {window::frmStatistics, &visit<statistics::frmStatistics>, statistics::frmStatistics::keptShape()},
        {window::KavoSum, &visit<sumchart::KavoSum>, sumchart::KavoSum::keptShape()},
        {window::frmAnnuity, &visit<finance::frmAnnuity>, {}},
        {window::frmPresent, &visit<finance::frmPresent>, {}},
        {window::frmBond, &visit<finance::frmBond>, {}},
        {window::frmLoan, &visit<finance::frmLoan>, {}},
        {window::frmGye, &visit<finance::frmGye>, {}},
        {window::frmAuto, &visit<finance::frmAuto>, {}},
        {window::frmEqtns, &visit<equations::frmEqtns>, {}},
        {window::frmConver, &visit<units::frmConver>, {}},
    };
    return all;
}

namespace {

kept::Tree recordOf(ui::Form& form, const KeptWindow& w)
{
    kept::Tree record = kept::Tree::object();
    kept::Fields fields(record);
    w.visit(form, fields);
    return record;
}

}  // namespace

kept::Tree keptRecords(ui::Desktop& desktop)
{
    kept::Tree windows = kept::Tree::object();
    for (const KeptWindow& w : keptWindows())
        if (ui::Form* form = desktop.existing(w.name))
            windows[w.name] = recordOf(*form, w);
    return windows;
}

std::string keptText(ui::Desktop& desktop) { return kept::compose(keptRecords(desktop)); }

std::optional<NotTaken> restoreKept(ui::Desktop& desktop, std::string_view text)
{
    kept::Tree windows;
    try {
        windows = kept::windowsOf(text);
    } catch (const kept::Newer& e) {
        return NotTaken{NotTaken::Kind::Newer, {}, e.what()};
    } catch (const std::exception& e) {
        return NotTaken{NotTaken::Kind::Damaged, {}, e.what()};
    }
    // Every window checked before any is touched; windows the file does not name stay as they
    // start, and records of windows this program does not know are ignored.
    for (const bool take : {false, true})
        for (const KeptWindow& w : keptWindows())
            if (const auto it = windows.find(w.name); it != windows.end()) {
                try {
                    readWindow(desktop, w, *it, take);
                } catch (const std::exception& e) {  // Refused, or the library's own from an unexpected tree
                    const ui::Form* form = desktop.existing(w.name);
                    const std::string title = form ? windowTitle(form->Caption()) : std::string();
                    return NotTaken{NotTaken::Kind::Damaged, title.empty() ? std::string(w.name) : title, e.what()};
                }
            }
    return std::nullopt;
}

std::string windowTitle(const std::string& caption)
{
    // Captions hold the window's name, then after a wide gap a note or the name in Korean.
    constexpr size_t WideGap = 5;
    std::string out;
    size_t blanks = 0;
    for (const char c : caption) {
        if (c != ' ') {
            if (blanks >= WideGap && !out.empty())
                break;
            if (blanks > 0 && !out.empty())
                out += ' ';
            out += c;
            blanks = 0;
        } else {
            ++blanks;
        }
    }
    return out;
}

namespace {

std::string reasonNotTaken(const NotTaken& why)
{
    switch (why.kind) {
    case NotTaken::Kind::Unreadable:
        return "The file itself cannot be read (" + why.detail + ").";
    case NotTaken::Kind::Newer:
        return "The file was written by a newer version of Vantorel.";
    case NotTaken::Kind::Damaged:
        break;
    }
    if (why.window.empty())
        return "The file is damaged.";
    return "The file is damaged in the figures of the window \"" + why.window + "\".";
}

}  // namespace

std::string unreadableMessage(const NotTaken& why, const std::string& asidePath)
{
    std::string text =
        "Your work from the last time could not be read, so Vantorel starts without it. " + reasonNotTaken(why);
    if (!asidePath.empty())
        text += " The file was kept as " + asidePath + ".";
    return text;
}

std::string cannotKeepMessage(const std::string& folder, const std::string& why)
{
    return "Vantorel cannot keep your work for the next time in " + (folder.empty() ? std::string("its folder") : folder) +
           " (" + why + "). Everything else works as usual.";
}

std::string leftInPlaceMessage(const std::string& path)
{
    return "Your work from the last time could not be read, so Vantorel starts without it. The file was left as it is at " +
           path + ", and the work of this run is not kept.";
}

std::string keptAgainMessage(const std::string& folder)
{
    return "Vantorel keeps your work for the next time in " + folder + " again.";
}

namespace {

// "Calculator: memory 3, Statistics: value 12 and 4 more"
std::string listed(const std::vector<std::string>& fields)
{
    constexpr size_t Named = 6;
    std::string out;
    for (size_t i = 0; i < fields.size() && i < Named; ++i)
        out += (i ? ", " : "") + fields[i];
    if (fields.size() > Named)
        out += " and " + std::to_string(fields.size() - Named) + " more";
    return out;
}

}  // namespace

std::string otherCopyMessage(const std::vector<std::string>& fields, const std::string& asidePath)
{
    return "Another copy of Vantorel changed the same figures as this one: " + listed(fields) +
           ". This copy's figures are kept; the other copy's were kept in " + asidePath + ".";
}

std::string otherCopyKeptMessage(const std::vector<std::string>& fields, const std::string& asidePath)
{
    return "Another copy of Vantorel changed the same figures as this one and kept its own: " + listed(fields) +
           ". The figures of this copy were kept in " + asidePath + ".";
}

std::string changedUnreadableMessage(const std::string& asidePath)
{
    return "While Vantorel ran, the file of your work was replaced by one it cannot read. The work of this copy is "
           "kept; that file was kept as " + asidePath + ".";
}

ui::Message keptWorkMessage(const std::string& text)
{
    return {text, KeptWorkTitle, ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
}

namespace {

// A name no other run draws.
std::string newCopyId()
{
    std::random_device random;
    char id[17];
    std::snprintf(id, sizeof id, "%08x%08x", random(), random());
    return id;
}

// What tells a file changed without reading it: its change time, size and inode.
std::string stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + " " +
           std::to_string(st.st_size) + " " + std::to_string(st.st_ino);
}

const KeptWindow* keptWindowOf(ui::Desktop& desktop, const ui::Form& form)
{
    for (const KeptWindow& w : keptWindows())
        if (desktop.existing(w.name) == &form)
            return &w;
    return nullptr;
}

}  // namespace

KeptWork::KeptWork(ui::Desktop& desktop, std::string folder, bool fresh)
    : desktop_(desktop), file_(std::move(folder)), fresh_(fresh), copyId_(newCopyId())
{
    desktop_.watchOpenings([this](ui::Form& form, bool done) { openingWatched(form, done); });
}

KeptWork::~KeptWork() { desktop_.watchOpenings(nullptr); }

void KeptWork::openingWatched(ui::Form& form, bool done)
{
    const KeptWindow* w = keptWindowOf(desktop_, form);
    if (!w)
        return;
    kept::FieldValues now = kept::fieldsOf(w->shape, recordOf(form, *w));
    if (!done) {
        beforeOpening_ = std::move(now);
        return;
    }
    // What the opening moved by itself is no change: the base moves with it, field by field.
    const auto base = ownBase_.find(w->name);
    if (base == ownBase_.end())
        ownBase_[w->name] = std::move(now);
    else if (beforeOpening_)
        base->second = kept::rebased(base->second, *beforeOpening_, now);
    beforeOpening_.reset();
    looked_.erase(w->name);
}

void KeptWork::fileRead(const KeptWindow& w, const kept::Tree& record)
{
    const auto was = fileRecord_.find(w.name);
    if (was != fileRecord_.end() && was->second == record)
        return;
    fileBase_[w.name] = kept::fieldsOf(w.shape, record);
    fileRecord_[w.name] = record;
}

bool KeptWork::changedHere(const kept::Tree& own)
{
    bool changed = false;
    for (const KeptWindow& w : keptWindows()) {
        const auto record = own.find(w.name);
        if (record == own.end())
            continue;
        const auto seen = looked_.find(w.name);
        if (seen != looked_.end() && seen->second.record == *record) {
            changed = changed || seen->second.changed;
            continue;
        }
        Looked now{*record, kept::fieldsOf(w.shape, *record)};
        const auto base = ownBase_.find(w.name);
        if (base == ownBase_.end())
            ownBase_[w.name] = now.fields;
        else
            now.changed = !kept::sameFields(now.fields, base->second);
        changed = changed || now.changed;
        looked_[w.name] = std::move(now);
    }
    return changed;
}

void KeptWork::tellNotes(const kept::Tree& notes)
{
    for (const kept::Tree& note : notes) {
        const std::string& file = note["file"].get_ref<const std::string&>();
        if (!notesSeen_.insert(file).second || note["copy"] == copyId_)
            continue;
        tell(otherCopyKeptMessage(note["fields"].get<std::vector<std::string>>(), file));
    }
}

void KeptWork::lookAtFile()
{
    if (file_.folder().empty() || fresh_ || !inStep_)
        return;
    const std::string stamp = stampOf(file_.path());
    if (stamp == lookedAt_)
        return;
    lookedAt_ = stamp;
    const kept::StateFile::Contents contents = file_.read();
    if (contents.status != kept::StateFile::Contents::Status::Read)
        return;
    try {
        tellNotes(kept::documentOf(contents.text).notes);
    } catch (const std::exception&) {  // not a file a copy wrote: the next save keeps it aside
    }
}

void KeptWork::tell(const std::string& text)
{
    // A message box waits for its answer: never while the other copy waits for the lock.
    if (holdingLock_) {
        toTell_.push_back(text);
        return;
    }
    if (teller_)
        teller_(text);
    else
        desktop_.dialogs().MsgBox(keptWorkMessage(text));
}

void KeptWork::tellHeld()
{
    for (const std::string& text : std::exchange(toTell_, {}))
        tell(text);
}

void KeptWork::cannotKeep(const std::string& why)
{
    if (toldCannotKeep_)
        return;
    toldCannotKeep_ = true;
    tell(cannotKeepMessage(file_.folder(), why));
}

void KeptWork::start(std::time_t now)
{
    if (file_.folder().empty()) {
        cannotKeep("neither XDG_STATE_HOME nor HOME names a folder");
        return;
    }
    if (fresh_)
        return;
    const std::optional<std::string> unwritable = file_.checkWritable();
    if (!unwritable)
        file_.removeLeftovers();
    // Under the lock, so that a file another copy writes meanwhile is not moved aside; should
    // the lock not come, the file is read all the same: each write replaces it whole.
    {
        const kept::StateFile::Lock lock = file_.lock();
        holdingLock_ = true;
        startLocked(now, unwritable);
        holdingLock_ = false;
    }
    tellHeld();
}

void KeptWork::startLocked(std::time_t now, const std::optional<std::string>& unwritable)
{
    const kept::StateFile::Contents contents = file_.read();
    using Status = kept::StateFile::Contents::Status;
    const std::optional<NotTaken> refused =
        contents.status == Status::Missing      ? std::nullopt
        : contents.status == Status::Unreadable ? std::optional<NotTaken>({NotTaken::Kind::Unreadable, {}, contents.error})
                                                : restoreKept(desktop_, contents.text);
    if (!refused) {
        // What was read needs no writing until it changes; notes already there were told by
        // the copies of their time.
        if (contents.status == Status::Read) {
            const kept::Document read = kept::documentOf(contents.text);
            const kept::Tree own = keptRecords(desktop_);
            for (const KeptWindow& w : keptWindows()) {
                if (const auto it = read.windows.find(w.name); it != read.windows.end())
                    fileRead(w, *it);
                if (const auto it = own.find(w.name); it != own.end())
                    ownBase_[w.name] = kept::fieldsOf(w.shape, *it);
            }
            looked_.clear();
            for (const kept::Tree& note : read.notes)
                notesSeen_.insert(note["file"].get<std::string>());
            inStep_ = true;
        }
        if (unwritable)
            cannotKeep(*unwritable);
        return;
    }
    // One message either way: the file was moved aside, or it stays where it is untouched.
    if (const std::optional<std::string> aside = unwritable ? std::nullopt : file_.setAside(now)) {
        tell(unreadableMessage(*refused, *aside));
        return;
    }
    leftInPlace_ = true;
    toldCannotKeep_ = true;
    tell(leftInPlaceMessage(file_.path()));
}

std::optional<KeptWork::InFile> KeptWork::windowsToMerge(std::time_t now)
{
    const kept::StateFile::Contents contents = file_.read();
    using Status = kept::StateFile::Contents::Status;
    if (contents.status == Status::Missing)
        return InFile{};
    if (contents.status == Status::Read) {
        try {
            kept::Document read = kept::documentOf(contents.text);
            return InFile{std::move(read.windows), std::move(read.notes)};
        } catch (const std::exception&) {
        }
    }
    // Not the file this copy or another wrote: kept for the user before it is replaced.
    const std::optional<std::string> aside = contents.status == Status::Read
                                                 ? file_.keepAside(contents.text, now, "unreadable")
                                                 : file_.setAside(now);
    if (!aside) {
        cannotKeep("a file in its place can neither be read nor kept aside");
        return std::nullopt;
    }
    if (!toldReplaced_) {
        toldReplaced_ = true;
        tell(changedUnreadableMessage(*aside));
    }
    return InFile{};
}

void KeptWork::saveIfChanged(std::time_t now)
{
    // A fresh run leaves the kept work as it was for the next.
    if (file_.folder().empty() || leftInPlace_ || fresh_)
        return;
    const kept::Tree own = keptRecords(desktop_);
    // After a failure the same work is tried again: the disk may have room now.
    // Every window gets its base here, the first save too.
    const bool changed = changedHere(own);
    if (inStep_ && !changed) {
        lookAtFile();
        return;
    }
    if (const std::optional<std::string> why = file_.checkWritable()) {
        cannotKeep(*why);
        return;
    }
    {
        const kept::StateFile::Lock lock = file_.lock();
        holdingLock_ = true;
        if (lock.state() == kept::StateFile::Lock::State::Busy)
            cannotKeep(LockBusy);
        else
            saveLocked(now, own);
        holdingLock_ = false;
    }
    tellHeld();
}

void KeptWork::saveLocked(std::time_t now, const kept::Tree& own)
{
    const std::optional<InFile> inFile = windowsToMerge(now);
    if (!inFile)
        return;
    tellNotes(inFile->notes);
    changedHere(own);  // every window looked at as it is now
    // Windows only the file holds are kept as they are.
    kept::Tree windows = inFile->windows;
    std::vector<std::string> conflicts;
    kept::Tree theirs = kept::Tree::array();
    for (const KeptWindow& w : keptWindows()) {
        const auto mine = own.find(w.name);
        if (mine == own.end())
            continue;
        const auto there = inFile->windows.find(w.name);
        // A window this copy did not change is written as the file has it.
        const Looked& here = looked_.at(w.name);
        if (!here.changed) {
            if (there == inFile->windows.end())
                windows[w.name] = *mine;
            continue;
        }
        const auto fileBase = fileBase_.find(w.name);
        kept::WindowMerge merged = kept::mergeWindow(
            w.shape, here.fields, ownBase_.at(w.name), there == inFile->windows.end() ? kept::Tree() : *there,
            fileBase == fileBase_.end() ? std::nullopt : std::optional<kept::FieldValues>(fileBase->second));
        const ui::Form* form = desktop_.existing(w.name);
        const std::string title = form ? windowTitle(form->Caption()) : w.name;
        for (kept::Conflict& c : merged.conflicts) {
            conflicts.push_back(title + ": " + c.field);
            theirs.push_back({{"window", title}, {"field", c.field}, {"value", std::move(c.theirs)}});
        }
        windows[w.name] = std::move(merged.record);
    }
    kept::Tree notes = inFile->notes;
    std::optional<std::string> aside;
    if (!conflicts.empty()) {
        // Only the other copy's figures that this copy's replace, each with its window and name.
        const kept::Tree kept = {{"format", "vantorel-other-copy"}, {"fields", std::move(theirs)}};
        aside = file_.keepAside(kept.dump(2, ' ', false, kept::Tree::error_handler_t::replace) + "\n", now,
                                "other-copy");
        if (!aside) {
            cannotKeep("another copy's work there cannot be kept aside");
            return;
        }
        notesSeen_.insert(*aside);
        notes.push_back({{"copy", copyId_}, {"file", *aside}, {"fields", conflicts}});
        while (notes.size() > kept::MaxNotes)
            notes.erase(notes.begin());
    }
    if (const std::optional<std::string> failed = file_.write(kept::compose(windows, notes))) {
        cannotKeep(*failed);
        return;
    }
    // The bases of windows this copy has not made yet too: it read the other's work there.
    for (const KeptWindow& w : keptWindows()) {
        if (const auto seen = looked_.find(w.name); seen != looked_.end() && seen->second.changed) {
            ownBase_[w.name] = seen->second.fields;
            seen->second.changed = false;
        }
        if (const auto there = windows.find(w.name); there != windows.end())
            fileRead(w, *there);
    }
    written_ = lookedAt_ = stampOf(file_.path());
    inStep_ = true;
    if (aside)
        tell(otherCopyMessage(conflicts, *aside));
    if (toldCannotKeep_) {
        toldCannotKeep_ = false;
        tell(keptAgainMessage(file_.folder()));
    }
}

}  // namespace app
