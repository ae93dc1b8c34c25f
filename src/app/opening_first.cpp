// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/opening_first.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace app {

OpeningFirst::OpeningFirst(QCoreApplication& application) : application_(application)
{
    patience_.setSingleShot(true);
    patience_.setInterval(PatienceMs);
    connect(&patience_, &QTimer::timeout, this, [this] {
        opening_.clear();
        release();
    });
    application_.installEventFilter(this);
}

OpeningFirst::~OpeningFirst()
{
    application_.removeEventFilter(this);
    opening_.clear();
    release();
}

bool OpeningFirst::isOpening(const QWidget* window) const
{
    return std::any_of(opening_.begin(), opening_.end(), [window](const QPointer<QWidget>& w) { return w == window; });
}

// The top-level widget `watched` is, or whose platform window it is, once that is on screen.
QWidget* OpeningFirst::shownWindowOf(QObject* watched) const
{
    QWidget* window = nullptr;
    if (watched->isWidgetType()) {
        window = static_cast<QWidget*>(watched);
    } else if (watched->isWindowType()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == watched) {
                window = w;
                break;
            }
    }
    if (!window || !window->isWindow() || !window->windowHandle() || !window->windowHandle()->isExposed())
        return nullptr;
    return window;
}

bool OpeningFirst::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && !(window->windowHandle() && window->windowHandle()->isExposed()) &&
                !isOpening(window)) {
                opening_.emplace_back(window);
                patience_.start();
            }
        }
        break;
    case QEvent::Hide:
        if (watched->isWidgetType() && isOpening(static_cast<QWidget*>(watched))) {
            std::erase(opening_, QPointer<QWidget>(static_cast<QWidget*>(watched)));
            if (opening_.empty())
                QTimer::singleShot(0, this, [this] { release(); });
        }
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest: {
        std::erase_if(opening_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        if (opening_.empty())
            break;
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            // A window that opens draws its first frame as it handles this; the others follow.
            auto* shown = static_cast<QWindow*>(watched);
            const auto opened = std::find_if(opening_.begin(), opening_.end(), [shown](const QPointer<QWidget>& w) {
                return w->windowHandle() == shown;
            });
            if (opened != opening_.end()) {
                if (shown->isExposed()) {
                    opening_.erase(opened);
                    if (opening_.empty())
                        QTimer::singleShot(0, this, [this] { release(); });
                }
                break;
            }
        }
        QWidget* window = shownWindowOf(watched);
        if (!window || isOpening(window))
            break;
        if (std::find(held_.begin(), held_.end(), window) == held_.end())
            held_.emplace_back(window);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OpeningFirst::release()
{
    if (!opening_.empty())
        return;
    patience_.stop();
    for (const QPointer<QWidget>& window : std::exchange(held_, {})) {
        if (!window || !window->isVisible())
            continue;
        // The request held was the toolkit's only one: it asks for no other until one is handled.
        window->update();
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

}  // namespace app
