// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of the program: each exists once, is created on first use, and keeps its
// form-level fields across a close. The binder watches it to build and drop real windows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/figures.h"
#include "ui/form.h"
#include "ui/printer.h"
#include "ui/services.h"

namespace ui {

struct Services {
    Dialogs& dialogs;
    Clipboard& clipboard;
    PrintDevice& printDevice;
    HelpViewer& help;
    const TextMetrics& metrics;
    // None: work runs at once, inside the handler that starts it.
    Worker* worker = nullptr;
    // None: tables and graphs are not saved, nor pictures copied.
    FileChooser* files = nullptr;
    PictureOutput* pictures = nullptr;
    // The user's decimal mark, for values pasted in.
    char decimal = '.';
};

class DesktopObserver {
public:
    virtual ~DesktopObserver() = default;
    virtual void formShown(Form& form) = 0;     // loaded and shown, or brought to the front
    virtual void formUnloaded(Form& form) = 0;  // closed; its controls are back at design values
    virtual void lastFormClosed() = 0;
    // A message or input box is about to open over the windows.
    virtual void beforeModal() {}
    // The control is to be shown as it is now, while its handler still runs.
    virtual void refresh(Control& control) { (void)control; }
    // The window's work went to a worker, or its result has been applied: the window shows
    // it is busy meanwhile.
    virtual void workStarted(Form& form) { (void)form; }
    virtual void workEnded(Form& form) { (void)form; }
    // The window has news for a screen reader (Form::announce), to be told once the window
    // shows what the handler under way did.
    virtual void announce(Form& form, const std::string& text)
    {
        (void)form;
        (void)text;
    }
    // The control's context menu, at (x, y) twips in it or, from the keyboard, where it shows
    // its focus: the entry chosen, nullopt when the user chose none.
    virtual std::optional<size_t> popupMenu(Control& control, const std::vector<MenuEntry>& entries,
                                            std::optional<std::pair<double, double>> at)
    {
        (void)control;
        (void)entries;
        (void)at;
        return std::nullopt;
    }
};

class Desktop {
public:
    using Factory = std::function<std::unique_ptr<Form>(Desktop&)>;

    explicit Desktop(Services services);
    ~Desktop();

    void registerForm(const std::string& name, Factory factory);
    bool registered(const std::string& name) const { return factories_.count(name) != 0; }

    // The window, created (not loaded) on first use; nullptr when no such window is registered.
    Form* form(const std::string& name);
    // The names asked of form() or show() that no window is registered under, in order.
    const std::vector<std::string>& unregisteredRequests() const { return unregistered_; }
    template <class T>
    T* form(const std::string& name) { return dynamic_cast<T*>(form(name)); }
    // An existing window only.
    Form* existing(const std::string& name) const;

    // Creates the window on first use, runs its Load when it is not loaded, shows it and
    // brings it to the front. False when no such window is registered.
    bool show(const std::string& name);
    void show(Form& form);
    void unload(Form& form);
    bool running() const;  // some window is loaded
    // Every open window whose focused control the user can no longer work passes the focus on
    // (Form::passFocusFromUnavailable).
    void passFocusFromUnavailable();
    // A user's event (ui::input) begins and ends; events inside it (a click a key makes) are
    // part of it. At its end the focus leaves what is unavailable and each window tells the
    // results it computed (Control::resultLabel) in one notice.
    void beginUserEvent();
    void endUserEvent();
    // The user's event types into the box: what it shows then is no news.
    void typedInto(Control& box) { typingIn_[&box.form()] = &box; }
    // A key that gives the window's results was pressed (Control::tellsResults).
    void resultsAsked(Form& form) { asked_.push_back(&form); }
    Form* activeForm() const { return active_; }
    void activate(Form& form) { active_ = &form; }

    // The screen, in twips.
    int ScreenWidth = 1920 * 15;
    int ScreenHeight = 1080 * 15;

    // The boxes as the windows open them: the observer hears of each first, so that the
    // windows show their state behind it.
    Dialogs& dialogs() const { return modal_; }
    Clipboard& clipboard() const { return services_.clipboard; }
    Printer& printer() { return printer_; }
    HelpViewer& help() const { return services_.help; }
    FileChooser* files() const { return services_.files; }
    PictureOutput* pictures() const { return services_.pictures; }
    char decimal() const { return services_.decimal; }
    DesktopObserver* observer() const { return observer_; }
    const TextMetrics& metrics() const { return services_.metrics; }

    void setObserver(DesktopObserver* observer) { observer_ = observer; }
    // Told before (`done` false) and after each window's load: what keeps the work learns what
    // an opening moved by itself, which is no change of the user's. (A close may file what the
    // user typed last, so it is no such moment.)
    using OpeningWatch = std::function<void(Form& form, bool done)>;
    void watchOpenings(OpeningWatch watch) { openingWatch_ = std::move(watch); }
    void announce(Form& form, const std::string& text)
    {
        if (observer_)
            observer_->announce(form, text);
    }
    void refresh(Control& control)
    {
        if (observer_)
            observer_->refresh(control);
    }

    // Runs `job` (inputs -> result, nothing of the windows) off the windows' thread and then
    // `apply(result)` on it, while `form` works (Form::working). A job may take a stop token and
    // look at it often (throwing WorkStopped): closing the window asks its job to stop, and a
    // window closed meanwhile gets no result. A job that throws gives the user a message
    // through the window instead of its result, once `failed` (when given) has ended what the
    // window began for it; the window then goes on.
    template <class Job, class Apply>
    void work(Form& form, Job job, Apply apply, std::function<void()> failed = nullptr)
    {
        constexpr bool stoppable = std::is_invocable_v<Job&, std::stop_token>;
        using Result = typename std::conditional_t<stoppable, std::invoke_result<Job&, std::stop_token>,
                                                   std::invoke_result<Job&>>::type;
        auto result = std::make_shared<std::optional<Result>>();
        startWork(
            form,
            [job = std::move(job), result](std::stop_token stop) mutable {
                if constexpr (stoppable)
                    result->emplace(job(std::move(stop)));
                else
                    result->emplace(job());
            },
            [apply = std::move(apply), result]() mutable { apply(std::move(**result)); }, std::move(failed));
    }
    // What the user is told when a job threw `why` (empty when it said nothing).
    static std::string workFailedMessage(const std::string& why);

    // Controls and windows changed since the binder last looked, with what changed;
    // taking them clears the marks.
    std::vector<std::pair<Control*, uint32_t>> takeDirty();
    std::vector<Form*> takeDirtyForms();

private:
    friend class Form;
    void startWork(Form& form, std::function<void(std::stop_token)> job, std::function<void()> apply,
                   std::function<void()> failed);
    // A job's end as the windows' thread learns it: its stop, asked when its window closes, and
    // what it threw.
    struct Running {
        std::stop_source stop;
        bool threw = false;
        std::string why;
        bool counted = true;  // the window works until it ends
    };
    void jobEnded(Form& form);
    // Asks the window's jobs to stop: it works no more, and their results are dropped.
    void stopWork(Form& form);
    std::map<const Form*, std::vector<std::shared_ptr<Running>>> jobs_;
    class AtOnce : public Worker {
    public:
        using Worker::run;
        void run(std::function<void(std::stop_token)> job, std::function<void()> done) override
        {
            job(std::stop_token());
            done();
        }
    };
    class ModalDialogs : public Dialogs {
    public:
        explicit ModalDialogs(Desktop& desktop) : desktop_(desktop) {}
        MsgResult MsgBox(const Message& message) override;
        std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) override;

    private:
        Desktop& desktop_;
    };

    Services services_;
    AtOnce atOnce_;
    // Cleared when the desktop goes: a result that comes later finds no window to apply to.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    mutable ModalDialogs modal_{*this};
    Printer printer_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Form>> forms_;
    // The results each open window last told or showed, and what the current event began with.
    std::map<const Form*, std::map<const Control*, std::string>> heardResults_;
    std::map<const Form*, const Control*> typingIn_;
    std::vector<const Form*> asked_;
    int eventDepth_ = 0;
    void tellResults(Form& form);
    std::vector<std::string> unregistered_;
    std::vector<Control*> dirty_;
    std::vector<Form*> dirtyForms_;
    Form* active_ = nullptr;
    DesktopObserver* observer_ = nullptr;
    OpeningWatch openingWatch_;
};

}  // namespace ui
