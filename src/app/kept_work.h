// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The users' work carried from one run to the next: what each window keeps across a close,
// written to one file within a second of a change and at the end, and taken back at the start
// as if each window had been closed and is opened again.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kept/fields.h"
#include "kept/merge.h"
#include "kept/state_file.h"
#include "app/kept_file.h"
#include "ui/desktop.h"

namespace app {

std::span<const KeptWindow> keptWindows();

// The kept fields of every such window that exists: as records by window name, and as the
// file's text.
kept::Tree keptRecords(ui::Desktop& desktop);
std::string keptText(ui::Desktop& desktop);

// Takes the windows' fields back from a file's text, all or nothing: why it was refused (and
// nothing changed), or nullopt.
std::optional<NotTaken> restoreKept(ui::Desktop& desktop, std::string_view text);

// A window's title as its user knows it: its caption up to the first wide gap, blanks
// collapsed ("Loan").
std::string windowTitle(const std::string& caption);

// The texts the user reads.
inline constexpr const char* KeptWorkTitle = "Vantorel";
std::string unreadableMessage(const NotTaken& why, const std::string& asidePath);
std::string cannotKeepMessage(const std::string& folder, const std::string& why);
std::string leftInPlaceMessage(const std::string& path);
std::string keptAgainMessage(const std::string& folder);
// Another copy of the program changed the same fields ("Calculator: memory 3"): told to the
// copy that kept its own, and to the other; or it left a file this one cannot read.
std::string otherCopyMessage(const std::vector<std::string>& fields, const std::string& asidePath);
std::string otherCopyKeptMessage(const std::vector<std::string>& fields, const std::string& asidePath);
std::string changedUnreadableMessage(const std::string& asidePath);
// Told at a start: two copies changed the same figures while the program last ran, and the
// copy of the user who should have been told ended first.
std::string lastRunMessage(const std::vector<std::string>& fields, const std::string& asidePath);
// Figures in the file that fail their checks, kept aside.
std::string unreadableFiguresMessage(const std::vector<std::string>& fields, const std::string& asidePath);
// The box each of these texts comes in.
ui::Message keptWorkMessage(const std::string& text);
// The reason a save waits for a copy that holds the folder's lock.
inline constexpr const char* LockBusy = "another copy of Vantorel is writing there";

class KeptWork {
public:
    // `folder` empty: nowhere to keep the work. `fresh`: a run of its own, which neither reads
    // the kept work nor writes over it. Until `runApart`, every step runs at once on the
    // calling thread.
    KeptWork(ui::Desktop& desktop, std::string folder, bool fresh);
    // Waits for the step under way; steps not yet begun are dropped.
    ~KeptWork();
    KeptWork(const KeptWork&) = delete;
    KeptWork& operator=(const KeptWork&) = delete;

    // From now on the file's steps run on a thread of their own, one after another. What each
    // gives waits until `deliverWaiting` on the windows' thread; `wake`, called on the file's
    // thread, is to make that thread call it soon.
    void runApart(std::function<void()> wake);
    void deliverWaiting();
    // Back to every step at once on the calling thread, once the steps asked for have ended.
    void runHere();

    // Reads the file and gives each window its work back, or says why not. Before any other step.
    void start(std::time_t now);
    // Writes the windows' work when it changed since it was read or last written; after a
    // failed write, at every call until one succeeds. Another copy may have written the file
    // meanwhile: field by field, a field only one copy changed is written as that copy has it;
    // where both changed one to different values this copy's is written, the other's is kept
    // aside in a file of its own, and both users are told which fields. What the other copy
    // changed and this one did not is taken into this copy's windows.
    // The windows' figures are captured now; the rest runs on the file's thread when it runs
    // apart, or at once.
    void save();
    // The same, waiting for the steps before it and for its own: at the end, at a signal.
    void saveIfChanged() { saveIfChanged(std::time(nullptr)); }
    void saveIfChanged(std::time_t now);  // `now` dates a file kept aside

    // Looks at the file: the other copy's notes for this copy's user, and its changes to take.
    // `again`: even if the file has not changed since the last look.
    void look(bool again = false);

    // Never changed after the start: read on any thread.
    const std::string& path() const { return file_.file().path(); }
    const std::string& folder() const { return file_.file().folder(); }
    // The file as this copy last wrote it (its change time, size and inode), empty before: taken
    // under the folder's lock, it tells which of two copies wrote last.
    const std::string& written() const { return written_; }
    // The user was told that the work cannot be kept, and it has not been kept since.
    bool toldCannotKeep() const { return toldCannotKeep_; }
    // For a test, before the file's steps run apart.
    kept::StateFile& file() { return file_.file(); }
    // A save failed and none has worked since, where a later one may: a folder is named and
    // nothing unreadable was left in the file's place.
    bool failing() const { return toldCannotKeep_ && !leftInPlace_ && !folder().empty(); }
    // Figures of the other copy wait to be taken into a window that could not take them yet.
    bool takesWaiting() const { return takesWaiting_; }

    // Hands each text for the user on, with what to run once it is shown; none given, it opens
    // in a message box at once.
    using Teller = std::function<void(const std::string& text, std::function<void()> shown)>;
    void setTeller(Teller teller) { teller_ = std::move(teller); }
    // While it says so, no window takes the other copy's figures: a box is open, work is out.
    void setBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Runs on the windows' thread after each step's outcome was applied.
    void setApplied(std::function<void()> applied) { applied_ = std::move(applied); }

private:
    Capture capture();
    WindowCapture captureOf(const KeptWindow& w, ui::Form& form);
    // Runs `step` on the file's thread, or at once; `wait`: and waits for its outcome.
    void run(std::function<Outcome(KeptFile&)> step, bool wait);
    void deliver(const Outcome& outcome, uint64_t number);
    bool take(const Take& take);
    void tell(const Told& told);
    void openingWatched(ui::Form& form, bool done);

    ui::Desktop& desktop_;
    KeptFile file_;
    std::shared_ptr<const kept::Copied> beforeOpening_;
    std::string written_;
    bool toldCannotKeep_ = false;
    bool leftInPlace_ = false;
    bool takesWaiting_ = false;
    uint64_t steps_ = 0, delivered_ = 0;
    Teller teller_;
    std::function<bool()> busy_;
    std::function<void()> applied_;

    class Apart;
    std::unique_ptr<Apart> apart_;
};

}  // namespace app
