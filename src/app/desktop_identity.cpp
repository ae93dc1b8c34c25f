// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/desktop_identity.h"

#include "app/artwork_icon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

namespace app {

namespace {

constexpr std::array WindowSizes{VANTOREL_WINDOW_ICON_SIZES};

// The program's icon at the sizes a window carries: the desktop's icon theme's where it has one,
// else the one the build drew. Qt's own icons hand a window every size they have (the theme's up to
// 512 pixels, a megabyte sent with each window on X), and an icon made of files reads them all
// at once; this one looks the theme up and draws an image when a window first asks for one.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!lookedUp_) {
            lookedUp_ = true;
            // The fallback theme holds the icon this program installed, the drawing below; looking
            // it up there would read the theme's index, thousands of lines, at every start.
            if (const QString name = QIcon::themeName(); !name.isEmpty() && name != QLatin1String("hicolor"))
                if (const QIcon themed = QIcon::fromTheme(desktopId()); !themed.availableSizes().isEmpty())
                    theme_ = themed;
        }
        const QPixmap image = theme_ ? theme_->pixmap(size, mode, state) : built(size);
        return image.size() == size || image.isNull()
                   ? image
                   : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int s : WindowSizes)
            sizes.append(QSize(s, s));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("vantorel-program"); }

private:
    // The drawing of the nearest size at least as large, or of the largest.
    QPixmap built(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        const auto at = std::ranges::find_if(WindowSizes, [wanted](int s) { return s >= wanted; });
        const size_t index = static_cast<size_t>(at - WindowSizes.begin()) - (at == WindowSizes.end());
        QPixmap& image = built_[index];
        // Drawn as the build drew the installed icons: decoding those would load the image
        // format plugins, which costs a start more than the drawing.
        if (image.isNull())
            image = QPixmap::fromImage(artwork::iconImage(WindowSizes[index]));
        return image;
    }

    bool lookedUp_ = false;
    std::optional<QIcon> theme_;
    std::array<QPixmap, WindowSizes.size()> built_;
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
    return QIcon(new ProgramIconEngine);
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
