#include "app/kept_work.h"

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

std::string keptText(ui::Desktop& desktop)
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
    return kept::compose(windows);
}

std::optional<std::string> restoreKept(ui::Desktop& desktop, std::string_view text)
{
    try {
        const kept::Tree windows = kept::windowsOf(text);
        // Every window checked before any is touched; windows the file does not name stay as
        // they start, and records of windows this program does not know are ignored.
        for (const bool take : {false, true})
            for (const KeptWindow& w : keptWindows())
                if (const auto it = windows.find(w.name); it != windows.end())
                    readWindow(desktop, w, *it, take);
        return std::nullopt;
    } catch (const kept::Refused& e) {
        return std::string(e.what());
    } catch (const std::exception& e) {  // the library's own, from a tree of an unexpected shape
        return std::string(e.what());
    }
}

std::string unreadableMessage(const std::string& asidePath)
{
    std::string text = "Your work from the last time could not be read, so Vantorel starts without it.";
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

KeptWork::KeptWork(ui::Desktop& desktop, std::string folder, bool fresh)
    : desktop_(desktop), file_(std::move(folder)), fresh_(fresh)
{
}

void KeptWork::tell(const std::string& text)
{
    desktop_.dialogs().MsgBox({text, KeptWorkTitle, ui::MsgIcon::Exclamation, ui::MsgButtons::OK});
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
    const kept::StateFile::Contents contents = file_.read();
    using Status = kept::StateFile::Contents::Status;
    const std::optional<std::string> refused =
        contents.status == Status::Missing    ? std::nullopt
        : contents.status == Status::Unreadable ? std::optional<std::string>(contents.error)
                                                : restoreKept(desktop_, contents.text);
    if (!refused) {
        // What was read needs no writing until it changes.
        if (contents.status == Status::Read)
            lastWritten_ = keptText(desktop_);
        if (unwritable)
            cannotKeep(*unwritable);
        return;
    }
    // One message either way: the file was moved aside, or it stays where it is untouched.
    if (const std::optional<std::string> aside = unwritable ? std::nullopt : file_.setAside(now)) {
        tell(unreadableMessage(*aside));
        return;
    }
    leftInPlace_ = true;
    toldCannotKeep_ = true;
    tell(leftInPlaceMessage(file_.path()));
}

void KeptWork::saveIfChanged()
{
    // A fresh run leaves the kept work as it was for the next.
    if (file_.folder().empty() || leftInPlace_ || fresh_)
        return;
    std::string text = keptText(desktop_);
    // After a failure the same text is tried again: the disk may have room now.
    if (text == lastWritten_)
        return;
    if (const std::optional<std::string> failed = file_.write(text)) {
        cannotKeep(*failed);
        return;
    }
    lastWritten_ = std::move(text);
    if (toldCannotKeep_) {
        toldCannotKeep_ = false;
        tell(keptAgainMessage(file_.folder()));
    }
}

}  // namespace app
