// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/desktop_identity.h"

#include <QGuiApplication>
#include <QSize>

namespace app {

QString desktopId()
{
    return QStringLiteral(VANTOREL_APP_ID);
}

QIcon programIcon()
{
    QIcon built;
    // With its size given, a file is not opened until that size is wanted.
    for (const int size : {VANTOREL_ICON_SIZES})
        built.addFile(QStringLiteral(":/icon/%1x%1/apps/" VANTOREL_APP_ID ".png").arg(size), QSize(size, size));
    return QIcon::fromTheme(desktopId(), built);
}

void presentToDesktop()
{
    QGuiApplication::setDesktopFileName(desktopId());
    QGuiApplication::setWindowIcon(programIcon());
}

}  // namespace app
