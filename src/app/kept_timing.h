// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the kept work is written and when its user reads about it: a save soon after the input
// that changed the work and, after a failed one, again and again without input until one works;
// the messages at a quiet moment, never under the user's keys.
#pragma once

#include <QApplication>
#include <QFileSystemWatcher>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "app/kept_input.h"
#include "app/kept_work.h"
#include "ui/services.h"

namespace ui::qt {
class Binder;
}

namespace app {

struct KeptWaits {
    using Milliseconds = std::chrono::milliseconds;
    Milliseconds afterInput{1000};  // from the input that starts a change to its save
    // After a failed save, the wait before the next try: the first, doubled at each failure up
    // to the longest.
    Milliseconds firstRetry{1000};
    Milliseconds longestRetry{30000};
    Milliseconds quiet{2000};  // without input before a message opens
    // From a change in the kept folder to a look at the file: the other copy's rename and the
    // files around it come as several changes.
    Milliseconds afterFolderChange{100};
    // Before the other copy's figures that a window could not take are tried again.
    Milliseconds takeAgain{500};
};

// The saves of the work: one `afterInput` after an input, unless one is due already; after a
// failed save, retries on their own until one works. A save waits while `busy` says a change is
// still under way.
class SaveSchedule {
public:
    SaveSchedule(KeptWork& work, std::function<bool()> busy, const KeptWaits& waits);
    SaveSchedule(const SaveSchedule&) = delete;
    SaveSchedule& operator=(const SaveSchedule&) = delete;

    void input();
    // After each step of the file's: the retry planned when the save failed.
    void stepDone() { retryIfFailing(); }
    // The wait before the retry that is due, or 0 when none is.
    KeptWaits::Milliseconds retryWait() const;

private:
    void save(QTimer& timer);
    void retryIfFailing();

    KeptWork& work_;
    std::function<bool()> busy_;
    KeptWaits waits_;
    KeptWaits::Milliseconds nextRetry_;
    QTimer soon_, retry_;
};

// The texts about the kept work, held until `quiet` passes without input while `busy` says
// nothing else is under way; then each opens in its box, one a quiet moment, in the order told.
class QuietTeller {
public:
    QuietTeller(ui::Dialogs& dialogs, std::function<bool()> busy, KeptWaits::Milliseconds quiet);
    QuietTeller(const QuietTeller&) = delete;
    QuietTeller& operator=(const QuietTeller&) = delete;

    // `shown` runs as the text's box opens.
    void tell(const std::string& text, std::function<void()> shown = {});
    void input();
    // Every text still held, shown now: at the end, with no window left to type into.
    void flush();
    bool showing() const { return showing_; }
    size_t held() const { return texts_.size(); }

private:
    void showNext();
    void showFirst();

    ui::Dialogs& dialogs_;
    std::function<bool()> busy_;
    struct Text {
        std::string text;
        std::function<void()> shown;
    };
    std::deque<Text> texts_;
    bool showing_ = false;
    QTimer quiet_;
};

// The program's timing of its kept work: hears every input the user gives, runs the file's
// steps on their own thread, looks at the file when the kept folder changes, and tells the
// user through the quiet teller while it lives. Made after the work's start: a start that
// could not keep the work is retried as a failed save is.
class KeptTiming {
public:
    KeptTiming(QApplication& application, KeptWork& work, ui::Dialogs& dialogs, ui::qt::Binder& binder,
               const KeptWaits& waits = {});
    ~KeptTiming();
    KeptTiming(const KeptTiming&) = delete;
    KeptTiming& operator=(const KeptTiming&) = delete;

    QuietTeller messages;
    SaveSchedule saves;

private:
    void stepDone(ui::qt::Binder& binder);
    void watchFolder();

    KeptWork& work_;
    KeptWaits waits_;
    KeptInput input_;
    QFileSystemWatcher folder_;
    QTimer lookSoon_, takeAgain_;
    // Started by the file's thread through Qt's own queued call, whose event Qt makes itself:
    // nothing made on that thread is read on this one but under the work's own lock.
    QTimer woken_;
};

}  // namespace app
