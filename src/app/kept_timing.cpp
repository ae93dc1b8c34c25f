// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_timing.h"

#include <algorithm>
#include <utility>

#include <QFileInfo>

#include "ui/qt/binder.h"

namespace app {

SaveSchedule::SaveSchedule(KeptWork& work, std::function<bool()> busy, const KeptWaits& waits)
    : work_(work), busy_(std::move(busy)), waits_(waits), nextRetry_(waits.firstRetry)
{
    for (QTimer* timer : {&soon_, &retry_}) {
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [this, timer] { save(*timer); });
    }
    soon_.setInterval(waits_.afterInput);
    retryIfFailing();
}

void SaveSchedule::input()
{
    if (!soon_.isActive())
        soon_.start();
}

KeptWaits::Milliseconds SaveSchedule::retryWait() const
{
    return retry_.isActive() ? retry_.intervalAsDuration() : KeptWaits::Milliseconds{0};
}

void SaveSchedule::save(QTimer& timer)
{
    if (busy_()) {
        timer.start();
        return;
    }
    // The figures are captured now; the file's part runs apart, and its outcome plans a retry.
    work_.save();
}

void SaveSchedule::retryIfFailing()
{
    if (!work_.failing()) {
        retry_.stop();
        nextRetry_ = waits_.firstRetry;
        return;
    }
    // A retry already due stays: a save after input that failed too does not put it off.
    if (retry_.isActive())
        return;
    retry_.start(nextRetry_);
    nextRetry_ = std::min(nextRetry_ * 2, waits_.longestRetry);
}

QuietTeller::QuietTeller(ui::Dialogs& dialogs, std::function<bool()> busy, KeptWaits::Milliseconds quiet)
    : dialogs_(dialogs), busy_(std::move(busy))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(quiet);
    QObject::connect(&quiet_, &QTimer::timeout, [this] { showNext(); });
}

void QuietTeller::tell(const std::string& text, std::function<void()> shown)
{
    texts_.push_back({text, std::move(shown)});
    if (!quiet_.isActive())
        quiet_.start();
}

void QuietTeller::input()
{
    if (!texts_.empty())
        quiet_.start();
}

void QuietTeller::flush()
{
    quiet_.stop();
    while (!texts_.empty())
        showFirst();
}

void QuietTeller::showNext()
{
    // A box of its own open (its nested events run this timer), or one of a window's.
    if (showing_ || busy_()) {
        quiet_.start();
        return;
    }
    showFirst();
    // The answer to the box was input: the next text waits for the next quiet moment.
    if (!texts_.empty())
        quiet_.start();
}

void QuietTeller::showFirst()
{
    const Text text = std::move(texts_.front());
    texts_.pop_front();
    showing_ = true;
    if (text.shown)
        text.shown();
    dialogs_.MsgBox(keptWorkMessage(text.text));
    showing_ = false;
}

KeptTiming::KeptTiming(QApplication& application, KeptWork& work, ui::Dialogs& dialogs, ui::qt::Binder& binder,
                       const KeptWaits& waits)
    : messages(dialogs, [&binder] { return binder.working() || QApplication::activeModalWidget(); }, waits.quiet),
      saves(
          work,
          // A message box open inside a handler, or a window's work out: it has not finished
          // its change. The box of a message about the work itself holds no change back.
          [this, &binder] { return binder.working() || (QApplication::activeModalWidget() && !messages.showing()); },
          waits),
      work_(work),
      waits_(waits),
      input_(application, [this] {
          saves.input();
          messages.input();
      })
{
    for (QTimer* timer : {&lookSoon_, &takeAgain_})
        timer->setSingleShot(true);
    lookSoon_.setInterval(waits_.afterFolderChange);
    takeAgain_.setInterval(waits_.takeAgain);
    QObject::connect(&lookSoon_, &QTimer::timeout, [this] { work_.look(); });
    QObject::connect(&takeAgain_, &QTimer::timeout, [this] { work_.look(true); });
    QObject::connect(&folder_, &QFileSystemWatcher::directoryChanged, [this] {
        if (!lookSoon_.isActive())
            lookSoon_.start();
    });
    work_.setTeller([this](const std::string& text, std::function<void()> shown) { messages.tell(text, std::move(shown)); });
    // The other copy's figures wait while a box is open or a window's work is out.
    work_.setBusy([&binder] { return binder.working() || QApplication::activeModalWidget(); });
    work_.setApplied([this, &binder] { stepDone(binder); });
    // Posted to an object of this one's: a call still queued when it goes is dropped with it.
    woken_.setSingleShot(true);
    woken_.setInterval(0);
    QObject::connect(&woken_, &QTimer::timeout, [this] { work_.deliverWaiting(); });
    work_.runApart([timer = &woken_] { QMetaObject::invokeMethod(timer, "start", Qt::QueuedConnection); });
    watchFolder();
}

KeptTiming::~KeptTiming()
{
    work_.runHere();
    work_.setTeller({});
    work_.setBusy({});
    work_.setApplied({});
}

void KeptTiming::stepDone(ui::qt::Binder& binder)
{
    // What a window took from the other copy shows at once.
    binder.sync();
    saves.stepDone();
    if (work_.takesWaiting() && !takeAgain_.isActive())
        takeAgain_.start();
    watchFolder();
}

void KeptTiming::watchFolder()
{
    // The folder is made by the first save.
    const QString folder = QString::fromStdString(work_.folder());
    if (!folder.isEmpty() && folder_.directories().isEmpty() && QFileInfo(folder).isDir())
        folder_.addPath(folder);
}

}  // namespace app
