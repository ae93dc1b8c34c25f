// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/desktop_identity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QWindow>
#include <algorithm>
#include <array>

namespace app {

namespace {

constexpr std::array BuiltSizes{VANTOREL_ICON_SIZES};

// The icon the build drew. Qt's own icon reads every file it is given at once, which a start
// would pay for on a platform that never shows the icon; this one reads a size when it is asked
// for, the nearest size at least as large, scaled down where none is the size asked.
class BuiltIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = std::max(size.width(), size.height());
        const auto at = std::ranges::find_if(BuiltSizes, [wanted](int s) { return s >= wanted; });
        const size_t index = static_cast<size_t>(at - BuiltSizes.begin()) - (at == BuiltSizes.end());
        QPixmap& image = read_[index];
        if (image.isNull())
            image = QPixmap(QStringLiteral(":/icon/%1x%1/apps/" VANTOREL_APP_ID ".png").arg(BuiltSizes[index]));
        return image.size() == size || image.isNull()
                   ? image
                   : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int s : BuiltSizes)
            sizes.append(QSize(s, s));
        return sizes;
    }
    QIconEngine* clone() const override { return new BuiltIconEngine(*this); }
    QString key() const override { return QStringLiteral("vantorel-built"); }

private:
    std::array<QPixmap, BuiltSizes.size()> read_;
};

// Sets the icons once, just after the first window has handled its first expose, in which it
// paints its first frame.
class AfterFirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                setWindowIcons();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

QString desktopId()
{
    return QStringLiteral(VANTOREL_APP_ID);
}

QIcon programIcon()
{
    return QIcon::fromTheme(desktopId(), QIcon(new BuiltIconEngine));
}

void setWindowIcons()
{
    QGuiApplication::setWindowIcon(programIcon());
}

void presentToDesktop()
{
    QGuiApplication::setDesktopFileName(desktopId());
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new AfterFirstFrame(application));
}

}  // namespace app
