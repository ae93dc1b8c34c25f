// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as the desktop knows it: the id of its desktop entry, which is the app id of its
// windows on Wayland and the name of its icon in the icon theme, and the icon of every window.
#pragma once

#include <QIcon>
#include <QString>

namespace app {

QString desktopId();

// The installed theme's icon of the desktop id; where the theme has none (a run from the build
// folder, a desktop whose theme lacks it), the icon the build drew, compiled in. Its images are
// read when a window first asks for one.
QIcon programIcon();

// Gives the application the desktop id and every window the program's icon. Called once the
// QGuiApplication is there and before the windows are.
void presentToDesktop();

}  // namespace app
