// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/desktop.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ui {

namespace {

// The loaded windows. A handler may open or close windows: the list is taken before any runs.
std::vector<Form*> openForms(const std::map<std::string, std::unique_ptr<Form>>& forms)
{
    // Closing a window leaves its Form object in forms_, so a pointer taken here stays valid when
    // a handler run later unloads that window.
    std::vector<Form*> open;
    for (const auto& [name, f] : forms)
        if (f->Loaded())
            open.push_back(f.get());
    return open;
}

}  // namespace

Desktop::Desktop(Services services) : services_(services), printer_(services.printDevice, services.metrics)
{
    // The print device gets modal_ rather than services_.dialogs, so boxes it opens through it
    // reach the observer's beforeModal first.
    services_.printDevice.setDialogs(&modal_);
}

MsgResult Desktop::ModalDialogs::MsgBox(const Message& message)
{
    if (desktop_.observer_)
        desktop_.observer_->beforeModal();
    return desktop_.services_.dialogs.MsgBox(message);
}

std::optional<std::string> Desktop::ModalDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                          const std::string& defaultText)
{
    if (desktop_.observer_)
        desktop_.observer_->beforeModal();
    return desktop_.services_.dialogs.InputBox(prompt, title, defaultText);
}

Desktop::~Desktop()
{
    *alive_ = false;
    // This only asks the jobs to stop and does not wait for them. A job still running shares
    // ownership of its Running, so it can write there after jobs_ is gone.
    for (const auto& [form, jobs] : jobs_)
        for (const std::shared_ptr<Running>& job : jobs)
            job->stop.request_stop();
    // A page drawn but not ended goes out when the program ends.
    printer_.flush();
    // The device is held by reference and outlives the desktop, while modal_ goes with it, so the
    // pointer is taken back here.
    services_.printDevice.setDialogs(nullptr);
    observer_ = nullptr;
    forms_.clear();
}

void Desktop::startWork(Form& form, std::function<void(std::stop_token)> job, std::function<void()> apply,
                        std::function<void()> failed)
{
    // Shared by jobs_, the job and its completion: whichever finishes last frees it.
    auto running = std::make_shared<Running>();
    jobs_[&form].push_back(running);
    ++form.working_;
    if (observer_)
        observer_->workStarted(form);
    // With atOnce_, run() calls the job and then the completion before it returns, so the count
    // raised above is already lowered again when startWork returns.
    Worker& worker = services_.worker ? *services_.worker : atOnce_;
    worker.run(
        [job = std::move(job), running](std::stop_token ending) {
            // The worker's end stops the job as its window's close does.
            const std::stop_callback relay(ending, [&running] { running->stop.request_stop(); });
            // What a job throws is kept as a flag and a text, because the message has to be shown
            // by the completion, not by the worker.
            try {
                job(running->stop.get_token());
            } catch (const std::exception& e) {
                running->threw = true;
                running->why = e.what();
            } catch (...) {
                running->threw = true;  // WorkStopped among them: a stopped job's end is dropped
            }
        },
        [this, &form, apply = std::move(apply), failed = std::move(failed), running, alive = alive_] {
            if (!*alive)
                return;
            std::erase(jobs_[&form], running);
            // stopWork has already lowered working_ for a job it stopped. Lowering it again would
            // take away the count of a job started after the window was reopened.
            if (!std::exchange(running->counted, false))
                return;  // stopped when its window closed, which works no more
            // Tested before threw: a stopped job may have left by an exception, and that must
            // bring up no failure message.
            if (running->stop.stop_requested() || !form.loaded_) {
                jobEnded(form);
                return;
            }
            if (running->threw) {
                if (failed)
                    failed();
                // The count goes down before the box opens, so the window is not held as working
                // by this job while the user reads the message.
                jobEnded(form);
                form.MsgBox(workFailedMessage(running->why), MsgIcon::Exclamation, form.Caption());
                return;
            }
            // The window works until its result is in, however the result's handler leaves.
            struct Ending {
                Desktop& desktop;
                Form& form;
                ~Ending() { desktop.jobEnded(form); }
            } ending{*this, form};
            apply();
        });
}

void Desktop::jobEnded(Form& form)
{
    --form.working_;
    if (observer_)
        observer_->workEnded(form);
    passFocusFromUnavailable();
}

void Desktop::stopWork(Form& form)
{
    // find, not operator[], so that closing a window that never started work adds no entry. The
    // jobs stay listed until their completions erase them.
    const auto it = jobs_.find(&form);
    if (it == jobs_.end())
        return;
    for (const std::shared_ptr<Running>& job : it->second) {
        job->stop.request_stop();
        if (std::exchange(job->counted, false)) {
            --form.working_;
            if (observer_)
                observer_->workEnded(form);
        }
    }
}

std::string Desktop::workFailedMessage(const std::string& why)
{
    const std::string text = "The computation stopped on an error, and nothing of it was kept";
    // For a why of "Bad input" the text ends in "kept: Bad input."; for an empty one it ends in
    // "kept."
    return why.empty() ? text + "." : text + ": " + why + ".";
}

void Desktop::registerForm(const std::string& name, Factory factory)
{
    // Registering a name again replaces its factory, but a window already created under that name
    // stays.
    factories_[name] = std::move(factory);
}

Form* Desktop::existing(const std::string& name) const
{
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

Form* Desktop::form(const std::string& name)
{
    if (Form* f = existing(name))
        return f;
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        unregistered_.push_back(name);
        return nullptr;
    }
    // The window enters forms_ only after its factory returns, so a factory must not ask for its
    // own name: it would be called again.
    auto created = it->second(*this);
    Form* f = created.get();
    forms_[name] = std::move(created);
    return f;
}

bool Desktop::show(const std::string& name)
{
    Form* f = form(name);
    if (!f)
        return false;
    show(*f);
    return true;
}

void Desktop::show(Form& f)
{
    active_ = &f;
    f.view_ = WindowView::Active;  // brought to the front
    if (!f.loaded_) {
        if (!f.designCaptured_) {
            // Captured once, ahead of the first Form_Load, because unload puts the controls back
            // to these values and the load may change them.
            for (Control* c : f.all_)
                c->captureDesign();
            f.designCaptured_ = true;
        }
        // Set before Form_Load, so that a show of the same window from inside its load does not
        // load it a second time.
        f.loaded_ = true;
        f.typedSinceOpen_ = false;
        if (openingWatch_)
            openingWatch_(f, false);
        f.Form_Load();
        // The load may have closed the window again.
        if (f.loaded_) {
            // A window its load showed comes up first; this one is shown after its load, in front.
            active_ = &f;
            // A focus that the load itself set is kept.
            if (!f.active_)
                f.focusFirstControl();
        }
        // The focus's first handlers belong to the opening.
        if (openingWatch_)
            openingWatch_(f, true);
        // Asked again because the focus handlers or the watch may have closed the window as well.
        if (!f.loaded_)
            return;
    }
    f.markForm();
    if (observer_)
        observer_->formShown(f);
}

void Desktop::unload(Form& f)
{
    if (!f.loaded_)
        return;
    // Comes before Form_Unload, so the handler runs with the jobs already told to stop and no
    // longer counted.
    stopWork(f);
    f.Form_Unload();
    f.loaded_ = false;
    f.active_ = nullptr;
    f.passing_ = nullptr;
    for (Control* c : f.all_)
        c->resetToDesign();
    if (active_ == &f)
        active_ = nullptr;
    // Forgotten on close, so the next opening again counts as seen for the first time.
    heardResults_.erase(&f);
    if (observer_)
        observer_->formUnloaded(f);
    // Asked after formUnloaded, since a window opened by then keeps the program running.
    if (!running() && observer_)
        observer_->lastFormClosed();
}

bool Desktop::running() const
{
    for (const auto& [name, f] : forms_)
        if (f->loaded_)
            return true;
    return false;
}


void Desktop::passFocusFromUnavailable()
{
    for (Form* f : openForms(forms_))
        f->passFocusFromUnavailable();
}

void Desktop::beginUserEvent()
{
    // Only the outermost event counts: a click inside a key takes the depth 1, 2, 1, 0, and
    // results are told once, at 0.
    if (eventDepth_++ > 0)
        return;
    // Noted at the start, because the event may move the focus away from the box that was typed
    // in.
    for (const auto& [name, f] : forms_)
        if (f->loaded_ && f->active_ && f->active_->kind() == Kind::TextBox)
            typingIn_[f.get()] = f->active_;
}

void Desktop::endUserEvent()
{
    if (--eventDepth_ > 0)
        return;
    passFocusFromUnavailable();
    for (Form* f : openForms(forms_))
        tellResults(*f);
    // Cleared only now, as tellResults reads both.
    typingIn_.clear();
    asked_.clear();
}

namespace {

// A text as a reader speaks it: its lines and runs of blanks as one blank.
std::string heardText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // A blank is added only after a non-blank, so leading ones vanish and at most one is left
        // at the end: " a \n b " becomes "a b".
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

}  // namespace

void Desktop::tellResults(Form& form)
{
    const bool asked = std::ranges::find(asked_, &form) != asked_.end();
    const auto typing = typingIn_.find(&form);
    // A window seen for the first time brings no news: what it opened with is no result.
    const bool news = heardResults_.contains(&form);
    // Must follow the contains test, since operator[] creates the entry.
    auto& heard = heardResults_[&form];
    std::string said;
    for (const Control* c : form.all_) {
        if (!c->isResult())
            continue;
        std::string value = heardText(c->Caption());
        // The new text is stored even when it is not told below, so a change passed over now does
        // not come up as news at a later event.
        const bool changed = std::exchange(heard[c], value) != value;
        const bool typed = typing != typingIn_.end() && typing->second == c;
        // Asking overrides the tests for news, change, typing and resultOnlyAsked, but an empty or
        // out-of-sight result is still left out.
        if (value.empty() || !c->inSight() || !(asked || (news && changed && !typed && !c->resultOnlyAsked())))
            continue;
        // Read in the order the screen shows them: a unit after its figure, a caption before.
        const Control* by = c->resultLabel();
        const std::string label = heardText(by ? by->Caption() : c->ShownName());
        // A label "mm" to the right of 12 gives "12 mm", and a label "Area" to its left gives
        // "Area 12". Without a label control the shown name goes first.
        said += (said.empty() ? "" : ", ") + (by && by->Left() > c->Left() ? value + " " + label : label + " " + value);
    }
    if (!said.empty())
        announce(form, said);
}

std::vector<std::pair<Control*, uint32_t>> Desktop::takeDirty()
{
    std::vector<std::pair<Control*, uint32_t>> out;
    out.reserve(dirty_.size());
    // The list is swapped for an empty one first, so the loop walks its own copy.
    for (Control* c : std::exchange(dirty_, {})) {
        out.emplace_back(c, c->dirtyBits());
        c->clearDirty();
    }
    return out;
}

std::vector<Form*> Desktop::takeDirtyForms()
{
    auto forms = std::exchange(dirtyForms_, {});
    for (Form* f : forms)
        f->clearDirtyForm();
    return forms;
}

}  // namespace ui
