#include "app/kept_work.h"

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
        {window::KavoCalc, &visit<calc::KavoCalc>},
        {window::frmStatistics, &visit<statistics::frmStatistics>},
        {window::KavoSum, &visit<sumchart::KavoSum>},
        {window::frmAnnuity, &visit<finance::frmAnnuity>},
        {window::frmPresent, &visit<finance::frmPresent>},
        {window::frmBond, &visit<finance::frmBond>},
        {window::frmLoan, &visit<finance::frmLoan>},
        {window::frmGye, &visit<finance::frmGye>},
        {window::frmAuto, &visit<finance::frmAuto>},
        {window::frmEqtns, &visit<equations::frmEqtns>},
        {window::frmConver, &visit<units::frmConver>},
    };
    return all;
}

kept::Tree keptRecords(ui::Desktop& desktop)
{
    kept::Tree windows = kept::Tree::object();
    for (const KeptWindow& w : keptWindows()) {
        ui::Form* form = desktop.existing(w.name);
        if (!form)
            continue;
        kept::Tree record = kept::Tree::object();
        kept::Fields fields(record);
        w.visit(*form, fields);
        windows[w.name] = std::move(record);
    }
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

std::string otherCopyMessage(const std::string& asidePath)
{
    return "Another copy of Vantorel changed some of the windows this one changed. The work of this copy is kept; "
           "the other copy's file was kept as " + asidePath + ", and should that happen again, its files are kept "
           "beside it.";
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

KeptWork::KeptWork(ui::Desktop& desktop, std::string folder, bool fresh)
    : desktop_(desktop), file_(std::move(folder)), fresh_(fresh)
{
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
        // What was read needs no writing until it changes.
        if (contents.status == Status::Read) {
            bases_.file = kept::windowsOf(contents.text);
            bases_.own = keptRecords(desktop_);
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
            return InFile{kept::windowsOf(contents.text), contents.text};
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
    if (inStep_ && !kept::changedHere(own, bases_))
        return;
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
    const kept::Merged merged = kept::merge(inFile->windows, own, bases_);
    if (!merged.bothChanged.empty()) {
        // The file as the other copy wrote it, whole, before this copy's records replace its own.
        const std::optional<std::string> aside = file_.keepAside(inFile->text, now, "other-copy");
        if (!aside) {
            cannotKeep("another copy's work there cannot be kept aside");
            return;
        }
        if (!toldOtherCopy_) {
            toldOtherCopy_ = true;
            tell(otherCopyMessage(*aside));
        }
    }
    if (const std::optional<std::string> failed = file_.write(kept::compose(merged.windows))) {
        cannotKeep(*failed);
        return;
    }
    kept::wrote(bases_, merged);
    inStep_ = true;
    if (toldCannotKeep_) {
        toldCannotKeep_ = false;
        tell(keptAgainMessage(file_.folder()));
    }
}

}  // namespace app
