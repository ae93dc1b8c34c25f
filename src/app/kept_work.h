// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The users' work carried from one run to the next: what each window keeps across a close,
// written to one file within a second of a change and at the end, and taken back at the start
// as if each window had been closed and is opened again.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kept/fields.h"
#include "kept/merge.h"
#include "kept/state_file.h"
#include "ui/desktop.h"

namespace app {

// A window whose work is kept, its list of kept fields, and how they divide into what a user
// changes one at a time.
struct KeptWindow {
    const char* name;
    void (*visit)(ui::Form& form, kept::Fields& fields);
    kept::Shape shape;
};
const std::vector<KeptWindow>& keptWindows();

// The kept fields of every such window that exists: as records by window name, and as the
// file's text.
kept::Tree keptRecords(ui::Desktop& desktop);
std::string keptText(ui::Desktop& desktop);

// Why a file's work was not taken back.
struct NotTaken {
    enum class Kind {
        Unreadable,  // the file itself: no permission, not a file, too large
        Damaged,     // not a whole file of this format, or a field that fails its check
        Newer,       // written by a newer version
    } kind;
    std::string window;  // the title of the window whose fields are damaged, or empty
    std::string detail;  // what was found, for a test or a log
};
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
// The box each of these texts comes in.
ui::Message keptWorkMessage(const std::string& text);
// The reason a save waits for a copy that holds the folder's lock.
inline constexpr const char* LockBusy = "another copy of Vantorel is writing there";

class KeptWork {
public:
    // `folder` empty: nowhere to keep the work. `fresh`: a run of its own, which neither reads
    // the kept work nor writes over it.
    KeptWork(ui::Desktop& desktop, std::string folder, bool fresh);
    ~KeptWork();
    KeptWork(const KeptWork&) = delete;
    KeptWork& operator=(const KeptWork&) = delete;

    // Reads the file and gives each window its work back, or says why not.
    void start(std::time_t now);
    // Writes the windows' work when it changed since it was read or last written; after a
    // failed write, at every call until one succeeds. Another copy may have written the file
    // meanwhile: field by field, a field only one copy changed is written as that copy has it;
    // where both changed one to different values this copy's is written, the other's is kept
    // aside in a file of its own, and both users are told which fields.
    // The file is merged, the open windows are left as they are: a copy never changes what its
    // user sees behind the user's back.
    void saveIfChanged() { saveIfChanged(std::time(nullptr)); }
    void saveIfChanged(std::time_t now);  // `now` dates a file kept aside

    // Tells this copy's user of figures another copy set aside since this one last looked.
    void lookAtFile();

    const std::string& path() const { return file_.path(); }
    // The file as this copy last wrote it (its change time, size and inode), empty before: taken
    // under the folder's lock, it tells which of two copies wrote last.
    const std::string& written() const { return written_; }
    // The user was told that the work cannot be kept, and it has not been kept since.
    bool toldCannotKeep() const { return toldCannotKeep_; }
    kept::StateFile& file() { return file_; }
    // A save failed and none has worked since, where a later one may: a folder is named and
    // nothing unreadable was left in the file's place.
    bool failing() const { return toldCannotKeep_ && !leftInPlace_ && !file_.folder().empty(); }

    // Hands each text for the user on, never while the folder's lock is held; none given, it
    // opens in a message box at once.
    using Teller = std::function<void(const std::string& text)>;
    void setTeller(Teller teller) { teller_ = std::move(teller); }

private:
    void cannotKeep(const std::string& why);
    void tell(const std::string& text);
    void tellHeld();  // what was to be told while the lock was held
    void startLocked(std::time_t now, const std::optional<std::string>& unwritable);
    void saveLocked(std::time_t now, const kept::Tree& own);
    struct InFile {
        kept::Tree windows = kept::Tree::object();
        kept::Tree notes = kept::Tree::array();
    };
    // The file's windows and text as they are now, a file that cannot be read kept aside
    // first; nullopt when the save must wait.
    std::optional<InFile> windowsToMerge(std::time_t now);

    // Whether a window's fields differ from what this copy last read or wrote; a window
    // without such a record holds nothing of the user's yet, and becomes its own record.
    bool changedHere(const kept::Tree& own);
    void openingWatched(ui::Form& form, bool done);
    // Tells of the notes of other copies not told yet.
    void tellNotes(const kept::Tree& notes);

    ui::Desktop& desktop_;
    kept::StateFile file_;
    bool fresh_;
    // Per window, its fields as this copy's window held them and as the file held them when
    // this copy last read or wrote the file, and the file's record they were taken from.
    std::map<std::string, kept::FieldValues> ownBase_, fileBase_;
    std::map<std::string, kept::Tree> fileRecord_;
    // Per window, its record when last compared with its base, its fields and whether they
    // differed: a window that did not change since is not divided again.
    struct Looked {
        kept::Tree record;
        kept::FieldValues fields;
        bool changed = false;
    };
    std::map<std::string, Looked> looked_;
    // The file's base of a window, taken from its record unless that is the record it was.
    void fileRead(const KeptWindow& w, const kept::Tree& record);
    // A window's fields before its opening.
    std::optional<kept::FieldValues> beforeOpening_;
    // Names this run's notes in the file.
    std::string copyId_;
    std::set<std::string> notesSeen_;
    // What the file was when this copy last looked at it, and last wrote it.
    std::string lookedAt_, written_;
    // The file was read or written by this copy: until then the first save writes it, even
    // with no window changed.
    bool inStep_ = false;
    bool toldCannotKeep_ = false;
    bool holdingLock_ = false;
    std::vector<std::string> toTell_;
    Teller teller_;
    // Told once a run: a file that replaced the work.
    bool toldReplaced_ = false;
    // What is in the file's place could not be read nor moved: nothing is written over it.
    bool leftInPlace_ = false;
};

}  // namespace app
