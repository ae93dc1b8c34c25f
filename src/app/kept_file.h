// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file's side of the kept work: what this copy and the file last agreed on, field by field,
// and the reading, merging and writing that run off the windows' thread. It touches no window:
// it gets the windows' records as the windows' thread captured them, and answers with what
// that thread is to tell its user and to take into its windows.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kept/document.h"
#include "kept/fields.h"
#include "kept/merge.h"
#include "kept/state_file.h"
#include "ui/form.h"

namespace app {

// A window whose work is kept, its list of kept fields, and how they divide into what a user
// changes one at a time. `taken` and `inUse`, for a window that shows its figures: it shows
// figures taken while it is open; the fields its user is editing now, which are not taken.
struct KeptWindow {
    const char* name;
    void (*visit)(ui::Form& form, kept::Fields& fields);
    kept::Shape shape;
    void (*taken)(ui::Form& form) = nullptr;
    std::vector<std::string> (*inUse)(const ui::Form& form) = nullptr;
};

// A window's fields as the windows' thread copied them, and its title as its user knows it.
// The form is there to check the file's fields against the window's list of them; none of its
// values is read.
struct WindowCapture {
    const KeptWindow* window;
    ui::Form* form;
    std::string title;
    std::shared_ptr<const kept::Copied> figures;
};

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
struct Capture {
    std::vector<WindowCapture> windows;
};

// A part of a window for this copy to take into it: the other copy changed it, this copy did
// not. `mine` as this copy had it when asked: the window takes it only if it still has that.
struct Take {
    const KeptWindow* window;
    bool whole = false;  // a window this copy has not made: the file's whole record
    kept::Tree record;   // whole: that record
    std::vector<kept::Unit> units;
    kept::FieldValues theirs, mine;
};

// A note whose users were told: the copies to add to its "told".
struct Mark {
    std::string file;
    std::vector<std::string> copies;
};
struct Told {
    std::string text;
    Mark mark;  // no file: nothing to mark
};

// What a step of the file's side gives the windows' thread.
struct Outcome {
    std::vector<Told> told;
    std::vector<Take> takes;
    bool says = false;  // the state below is the file side's; not so after a step that only noted
    bool toldCannotKeep = false, leftInPlace = false;
    bool writeSoon = false;  // the file holds what a save should put right
    std::string written;
};

class KeptFile {
public:
    KeptFile(std::string folder, bool fresh, std::string copyId);

    kept::StateFile& file() { return file_; }
    const kept::StateFile& file() const { return file_; }
    const std::string& copyId() const { return copyId_; }

    // Reads the file at the start: `restore` gives the windows their work (nullopt, or why
    // not), then `capture` gives their records. The windows' thread runs it before any other step.
    using Restore = std::function<std::optional<NotTaken>(std::string_view text)>;
    Outcome start(std::time_t now, const Restore& restore, const std::function<Capture()>& capture);
    // Writes the windows' work when it changed since it was read or last written, merged field
    // by field with the file's; otherwise looks at the file.
    Outcome save(const Capture& capture, std::time_t now);
    // Reads the file when it changed, or `again` all the same: notes for this copy's user, and
    // what to take.
    Outcome look(bool again);
    // The windows' thread took `take` (only the units it could) and the window is now `after`.
    void taken(const Take& take, const WindowCapture& after);
    // An opening moved a window's fields from `before` to `after` by itself.
    void opened(const KeptWindow& window, const kept::Copied& before, const kept::Copied& after);
    // The user was told what `mark` names.
    void told(const Mark& mark);

private:
    struct Held;
    static void tell(Outcome& out, std::string text, Mark mark = {});
    void cannotKeep(Outcome& out, const std::string& why);
    void startLocked(Outcome& out, std::time_t now, const Restore& restore, const std::function<Capture()>& capture,
                     const std::optional<std::string>& unwritable);
    bool lookAt(const Capture& capture);
    bool changedHere();
    void saveLocked(Outcome& out, std::time_t now);
    struct InFile {
        kept::Tree windows = kept::Tree::object();
        kept::Tree notes = kept::Tree::array();
        std::string writer;
    };
    std::optional<InFile> fileToMerge(Outcome& out, std::time_t now);
    void tellNotes(Outcome& out, const kept::Tree& notes);
    // The file's record of a window with every field that fails the window's check replaced by
    // the last good one; those fields in `bad`.
    kept::Tree checked(const Held& held, const kept::Tree& record, std::vector<kept::Tree>* bad) const;
    void findTakes(Outcome& out, const kept::Tree& windows, bool moveBases);
    Outcome finish(Outcome out);

    kept::StateFile file_;
    bool fresh_;
    std::string copyId_;
    // Per window held here: its record and fields as last captured, and whether they differ
    // from `own`; its fields as the window held them and as the file held them when this copy
    // and the file last agreed (no `file` yet: as `own`); the file's last good record.
    struct Held {
        const KeptWindow* window = nullptr;
        ui::Form* form = nullptr;
        std::string title;
        std::shared_ptr<const kept::Tree> record;
        kept::FieldValues now;
        bool changed = false;
        std::optional<kept::FieldValues> own, file;
        std::optional<kept::Tree> good;
        const kept::FieldValues& fileBase() const { return file ? *file : *own; }
    };
    std::map<std::string, Held> held_;
    std::set<std::string> notesSeen_;
    std::vector<Mark> marks_;  // to write into the notes
    // What the file was when this copy last looked at it, and last wrote it.
    std::string lookedAt_, written_;
    bool inStep_ = false;
    bool badInFile_ = false;
    bool toldCannotKeep_ = false;
    bool toldReplaced_ = false;
    bool leftInPlace_ = false;
};

// A name for this run that no other run draws and that tells whether the run still goes on.
std::string newCopyId();
bool copyRunning(const std::string& id);

}  // namespace app
