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
// folder, a desktop whose theme lacks it), the icon the build drew, compiled in. At the sizes
// of VANTOREL_WINDOW_ICON_SIZES, looked up and read only when a window asks for an image.
QIcon programIcon();

// Every window's icon, those open and those to come.
void setWindowIcons();

// Gives the application the desktop id at once (a window's app id is fixed when it is made),
// and every window the icon once the first window has drawn its first frame: looking the icon
// up and handing its images to the window system would hold that frame back. Called once the
// QGuiApplication is there and before the windows are.
void presentToDesktop();

}  // namespace app
