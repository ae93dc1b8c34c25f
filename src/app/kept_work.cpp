// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_work.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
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

template <class Window>
void taken(ui::Form& form)
{
    static_cast<Window&>(form).keptFieldsTaken();
}

template <class Window>
std::vector<std::string> inUse(const ui::Form& form)
{
    return static_cast<const Window&>(form).keptFieldsInUse();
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

std::span<const KeptWindow> keptWindows()
{
    // An array, made in place: a list would copy the shapes, a thousand fields among them.
    static const KeptWindow all[] = {
        // The windows whose data a user types one figure at a time merge figure by figure; in
        // the others every figure follows from the rest, and the window is one field.
        // Those show what they take from another copy while they are open.
        {window::KavoCalc, &visit<calc::KavoCalc>, calc::KavoCalc::keptShape(), &taken<calc::KavoCalc>,
         &inUse<calc::KavoCalc>},
        {window::frmStatistics, &visit<statistics::frmStatistics>, statistics::frmStatistics::keptShape(),
         &taken<statistics::frmStatistics>, &inUse<statistics::frmStatistics>},
        {window::KavoSum, &visit<sumchart::KavoSum>, sumchart::KavoSum::keptShape(), &taken<sumchart::KavoSum>,
         &inUse<sumchart::KavoSum>},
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

// The window's fields copied as they are, for a record made on another thread.
std::shared_ptr<const kept::Copied> copyOf(ui::Form& form, const KeptWindow& w)
{
    auto copied = std::make_shared<kept::Copied>();
    kept::Fields fields(*copied);
    w.visit(form, fields);
    return copied;
}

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

std::string lastRunMessage(const std::vector<std::string>& fields, const std::string& asidePath)
{
    return "When Vantorel last ran, two copies of it changed the same figures: " + listed(fields) +
           ". The figures of the copy that saved last are kept; the other copy's were kept in " + asidePath + ".";
}

std::string unreadableFiguresMessage(const std::vector<std::string>& fields, const std::string& asidePath)
{
    return "The file of your work holds figures Vantorel cannot read: " + listed(fields) +
           ". They were kept in " + asidePath + ", and the figures of this copy stay in their place.";
}

ui::Message keptWorkMessage(const std::string& text)
{
    return {text, KeptWorkTitle, ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
}

namespace {

const KeptWindow* keptWindowOf(ui::Desktop& desktop, const ui::Form& form)
{
    for (const KeptWindow& w : keptWindows())
        if (desktop.existing(w.name) == &form)
            return &w;
    return nullptr;
}

}  // namespace

constexpr int SaveNice = 10;

// The file's thread: its steps one after another. Each outcome waits under the same lock until
// the windows' thread, woken, takes it, so that a thread checker sees each hand-over.
class KeptWork::Apart {
public:
    explicit Apart(std::function<void()> wake) : wake_(std::move(wake)), thread_([this] { loop(); }) {}
    ~Apart()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        stepped_.notify_one();
        thread_.join();
    }
    Apart(const Apart&) = delete;
    Apart& operator=(const Apart&) = delete;

    void add(std::function<void()> step)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            steps_.push_back(std::move(step));
        }
        stepped_.notify_one();
    }
    // From the file's thread: `deliver` runs when the windows' thread takes what waits.
    void post(std::function<void()> deliver)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(std::move(deliver));
        }
        wake_();
    }
    std::deque<std::function<void()>> takeWaiting()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(waiting_, {});
    }

private:
    void loop()
    {
        // Behind the windows on a busy or single core: a save may wait a little, a key may not.
        // A nice value and not the idle class: a machine loaded by others must still save.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), SaveNice);
        for (;;) {
            std::function<void()> step;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                stepped_.wait(lock, [this] { return ending_ || !steps_.empty(); });
                if (ending_)
                    return;
                step = std::move(steps_.front());
                steps_.pop_front();
            }
            step();
        }
    }

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable stepped_;
    std::deque<std::function<void()>> steps_, waiting_;
    bool ending_ = false;
    std::thread thread_;  // last: it starts once the rest is in place
};

KeptWork::KeptWork(ui::Desktop& desktop, std::string folder, bool fresh)
    : desktop_(desktop), file_(std::move(folder), fresh, newCopyId())
{
    desktop_.watchOpenings([this](ui::Form& form, bool done) { openingWatched(form, done); });
}

KeptWork::~KeptWork()
{
    desktop_.watchOpenings(nullptr);
    apart_.reset();
}

void KeptWork::runApart(std::function<void()> wake) { apart_ = std::make_unique<Apart>(std::move(wake)); }

void KeptWork::runHere()
{
    if (!apart_)
        return;
    // The steps asked for run to their end first, and what they gave is applied here.
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    apart_->add([&ran] { ran.set_value(); });
    done.wait();
    std::unique_ptr<Apart> apart = std::move(apart_);
    std::deque<std::function<void()>> waiting = apart->takeWaiting();
    apart.reset();
    for (auto& deliver : waiting)
        deliver();
}

void KeptWork::deliverWaiting()
{
    if (!apart_)
        return;
    for (auto& deliver : apart_->takeWaiting())
        deliver();
}

WindowCapture KeptWork::captureOf(const KeptWindow& w, ui::Form& form)
{
    const std::string title = windowTitle(form.Caption());
    return {&w, &form, title.empty() ? std::string(w.name) : title, copyOf(form, w)};
}

Capture KeptWork::capture()
{
    Capture out;
    for (const KeptWindow& w : keptWindows())
        if (ui::Form* form = desktop_.existing(w.name))
            out.windows.push_back(captureOf(w, *form));
    return out;
}

void KeptWork::run(std::function<Outcome(KeptFile&)> step, bool wait)
{
    const uint64_t number = ++steps_;
    // A step that fails in a way no step should is told as a save that failed, never ends the run.
    auto guarded = [this, step = std::move(step)] {
        try {
            return step(file_);
        } catch (const std::exception& e) {
            Outcome out;
            out.told.push_back({cannotKeepMessage(folder(), e.what()), {}});
            return out;
        }
    };
    if (!apart_) {
        deliver(guarded(), number);
        return;
    }
    if (!wait) {
        apart_->add([this, apart = apart_.get(), guarded, number] {
            Outcome out = guarded();
            apart->post([this, out = std::move(out), number] { deliver(out, number); });
        });
        return;
    }
    std::promise<Outcome> promise;
    std::future<Outcome> done = promise.get_future();
    apart_->add([&promise, guarded] { promise.set_value(guarded()); });
    deliver(done.get(), number);
}

void KeptWork::start(std::time_t now)
{
    // Nothing else runs yet: the start reads the file on this thread, and gives the windows
    // their work back as it reads.
    deliver(file_.start(
                now, [this](std::string_view text) { return restoreKept(desktop_, text); },
                [this] { return capture(); }),
            ++steps_);
}

void KeptWork::save()
{
    run([capture = std::make_shared<const Capture>(capture())](KeptFile& file) {
        return file.save(*capture, std::time(nullptr));
    },
        false);
}

void KeptWork::saveIfChanged(std::time_t now)
{
    run([capture = std::make_shared<const Capture>(capture()), now](KeptFile& file) { return file.save(*capture, now); },
        true);
}

void KeptWork::look(bool again)
{
    run([again](KeptFile& file) { return file.look(again); }, false);
}

void KeptWork::deliver(const Outcome& outcome, uint64_t number)
{
    // An outcome may come after a later one that waited: what it says of the file is older.
    if (outcome.says && number > delivered_) {
        delivered_ = number;
        written_ = outcome.written;
        toldCannotKeep_ = outcome.toldCannotKeep;
        leftInPlace_ = outcome.leftInPlace;
        takesWaiting_ = false;
    }
    for (const Take& t : outcome.takes)
        take(t);
    for (const Told& t : outcome.told)
        tell(t);
    if (outcome.writeSoon && apart_)
        save();
    if (applied_)
        applied_();
}

bool KeptWork::take(const Take& t)
{
    if (busy_ && busy_()) {
        takesWaiting_ = true;
        return false;
    }
    const KeptWindow& w = *t.window;
    ui::Form* form = desktop_.existing(w.name);
    if (t.whole) {
        // Made meanwhile: the next step compares it with the file.
        if (form) {
            takesWaiting_ = true;
            return false;
        }
        form = desktop_.form(w.name);
        if (!form)
            return false;
        try {
            for (const bool taking : {false, true}) {
                kept::Fields fields(t.record, taking);
                w.visit(*form, fields);
            }
        } catch (const std::exception&) {
            // Made now, the window is held: a save checks the file's figures field by field,
            // sets aside what fails and takes the rest.
            if (apart_)
                save();
            return false;
        }
    } else {
        if (!form)
            return false;
        // Only the keys that hold what is to be taken are written, compared and taken back.
        std::set<std::string> keys;
        bool whole = false;
        for (const kept::Unit& u : t.units) {
            whole = whole || u.rest;
            keys.merge(kept::keysOf(w.shape, u));
        }
        kept::Tree current = kept::Tree::object();
        kept::Fields written(current, whole ? nullptr : &keys);
        w.visit(*form, written);
        const kept::FieldValues fields = kept::fieldsOf(w.shape, current);
        const std::vector<std::string> inUse = w.inUse ? w.inUse(*form) : std::vector<std::string>{};
        Take done;
        done.window = t.window;
        for (const kept::Unit& u : t.units) {
            // What the user changed since it was asked is the user's; what the user is editing,
            // or a whole window's figures while it is open, waits.
            if (!(kept::unitOf(fields, u) == kept::unitOf(t.mine, u)))
                continue;
            if ((u.rest && form->Loaded()) || std::find(inUse.begin(), inUse.end(), u.name) != inUse.end()) {
                takesWaiting_ = true;
                continue;
            }
            done.units.push_back(u);
            done.theirs = kept::withUnit(std::move(done.theirs), u, kept::unitOf(t.theirs, u));
        }
        if (done.units.empty())
            return false;
        // Only the units taken are put in: the record holds no other.
        const kept::Tree record = kept::withFields(w.shape, current, done.theirs);
        try {
            for (const bool taking : {false, true}) {
                kept::Fields f(record, taking, true);
                w.visit(*form, f);
            }
        } catch (const std::exception&) {
            return false;
        }
        if (form->Loaded() && w.taken)
            w.taken(*form);
        run([done = std::move(done), after = captureOf(w, *form)](KeptFile& file) {
            file.taken(done, after);
            return Outcome{};
        },
            false);
        return true;
    }
    run([t, after = captureOf(w, *form)](KeptFile& file) {
        file.taken(t, after);
        return Outcome{};
    },
        false);
    return true;
}

void KeptWork::tell(const Told& told)
{
    auto shown = [this, mark = told.mark] {
        if (!mark.file.empty())
            run([mark](KeptFile& file) {
                file.told(mark);
                return Outcome{};
            },
                false);
    };
    if (teller_) {
        teller_(told.text, shown);
        return;
    }
    shown();
    desktop_.dialogs().MsgBox(keptWorkMessage(told.text));
}

void KeptWork::openingWatched(ui::Form& form, bool done)
{
    const KeptWindow* w = keptWindowOf(desktop_, form);
    if (!w)
        return;
    std::shared_ptr<const kept::Copied> now = copyOf(form, *w);
    if (!done) {
        beforeOpening_ = std::move(now);
        return;
    }
    run([w, before = beforeOpening_ ? beforeOpening_ : now, after = now](KeptFile& file) {
        file.opened(*w, *before, *after);
        return Outcome{};
    },
        false);
    beforeOpening_.reset();
}

}  // namespace app
