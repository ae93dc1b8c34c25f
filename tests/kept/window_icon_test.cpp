// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon on an X display: every window of the real program carries it in
// _NET_WM_ICON, where a taskbar or a window switcher reads it; the desktop icon theme's where it
// has one, the one the build drew where it has none.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "kept_fixture.h"
#include "program_process.h"
#include "shell_output.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
using kepttest::Program;
using kepttest::TempFolder;

const std::vector<int> WindowSizes{VANTOREL_WINDOW_ICON_SIZES};

QString builtPng(int size)
{
    return QStringLiteral(VANTOREL_ICONS_DIR "/%1x%1/apps/" VANTOREL_APP_ID ".png").arg(size);
}

// The images of a window's _NET_WM_ICON, in its order: each its width, its height, then its
// pixels as 32-bit ARGB, row by row.
std::vector<QImage> iconsOf(const std::string& display, unsigned long window)
{
    std::vector<QImage> images;
    kepttest::XClient desktop(display);
    if (!desktop.connected())
        return images;
    const std::vector<uint32_t> data = desktop.cardinals(static_cast<xcb_window_t>(window), "_NET_WM_ICON");
    const size_t length = data.size();
    for (size_t at = 0; at + 2 <= length;) {
        const uint32_t width = data[at], height = data[at + 1];
        at += 2;
        if (width == 0 || height == 0 || width > 4096 || height > 4096 || length - at < size_t{width} * height) {
            images.push_back(QImage());  // a broken entry shows as a null image
            break;
        }
        QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                image.setPixel(static_cast<int>(x), static_cast<int>(y), data[at + y * width + x]);
        at += size_t{width} * height;
        images.push_back(image);
    }
    return images;
}

// The program's windows mapped on the display, as xdotool finds them.
std::vector<unsigned long> windowsOf(const std::string& display, pid_t pid)
{
    std::vector<unsigned long> ids;
    std::istringstream in(outputOf("DISPLAY=" + display + " xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                   " --name ."));
    for (unsigned long id = 0; in >> id;)
        ids.push_back(id);
    return ids;
}

std::vector<unsigned long> waitForWindows(const std::string& display, pid_t pid, size_t count)
{
    std::vector<unsigned long> ids = windowsOf(display, pid);
    for (int i = 0; i < 600 && ids.size() < count; ++i) {
        std::this_thread::sleep_for(100ms);
        ids = windowsOf(display, pid);
    }
    return ids;
}

// An icon theme of the test's own under `share` (as XDG_DATA_HOME names it), `name`, with the
// program's icon at 48 pixels only.
void writeTheme(const std::string& share, const char* name, const QImage& image)
{
    const QString theme = QString::fromStdString(share) + QStringLiteral("/icons/") + QLatin1String(name);
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/48x48/apps")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + QByteArray(name) + "\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
    index.close();
    ASSERT_TRUE(image.save(theme + QStringLiteral("/48x48/apps/" VANTOREL_APP_ID ".png")));
}

struct IconCase {
    const char* name;
    const char* theme;  // the icon theme that has an icon of the program's, or none
    bool plasma;        // on a Plasma desktop, whose icon theme is Breeze unless its settings name another
    bool themed;        // the windows carry that icon
};

void PrintTo(const IconCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

// The launcher, the scientific calculator opened by a click on its key and the message box
// that a second start with --fresh brings up: each carries the program's icon.
TEST_P(WindowIcon, EveryKindOfWindowCarriesTheProgramsIconOnAnXDisplay)
{
    if (outputOf("command -v Xvfb && command -v xdotool").find("xdotool") == std::string::npos)
        GTEST_SKIP() << "needs Xvfb and xdotool";
    kepttest::XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    TempFolder t;
    // Only the test's own data folders: no icon theme but the test's. The other data folders
    // are empty: a theme found twice would list its sizes twice.
    const std::string share = t.path() + "/share", others = t.path() + "/others";
    std::filesystem::create_directories(share);
    std::filesystem::create_directories(others);
    QImage themed(48, 48, QImage::Format_ARGB32);
    themed.fill(qRgb(12, 200, 34));
    if (GetParam().theme)
        writeTheme(share, GetParam().theme, themed);
    // The X libraries' own allocations count as leaks at the end; the icons are what is tested here.
    std::vector<std::string> onX = {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0",
                                    "XDG_DATA_HOME=" + share, "XDG_DATA_DIRS=" + others, "XDG_CONFIG_HOME=" + others};
    if (GetParam().plasma)
        onX.insert(onX.end(), {"XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=5"});
    Program a(t.path(), onX);
    ASSERT_TRUE(a.waitFor("painted", 60s)) << "the program did not show its window";
    ASSERT_EQ(windowsOf(x.display(), a.pid()).size(), 1u);
    // The scientific calculator's key at 1920,720 twips, 1935 by 375: at 96 dots an inch.
    outputOf("DISPLAY=" + x.display() + " xdotool search --onlyvisible --pid " + std::to_string(a.pid()) +
             " --name . mousemove --window %1 192 60 click 1");
    ASSERT_EQ(waitForWindows(x.display(), a.pid(), 2).size(), 2u) << "the click opened no window";
    Program b(t.path(), onX, {"--fresh"});
    ASSERT_TRUE(a.waitFor("message: ", 60s)) << a.output();
    const std::vector<unsigned long> windows = waitForWindows(x.display(), a.pid(), 3);
    ASSERT_EQ(windows.size(), 3u) << "no message box came up";

    for (const unsigned long window : windows) {
        SCOPED_TRACE(window);
        const std::vector<QImage> icons = iconsOf(x.display(), window);
        ASSERT_FALSE(icons.empty()) << "no _NET_WM_ICON";
        // Every size a window carries, in whatever order: the build's drawing pixel for pixel,
        // or the theme's one size scaled.
        std::vector<QImage> bySize = icons;
        std::ranges::sort(bySize, {}, &QImage::width);
        ASSERT_EQ(bySize.size(), WindowSizes.size());
        for (size_t i = 0; i < bySize.size(); ++i) {
            const int size = WindowSizes[i];
            SCOPED_TRACE(size);
            QImage expected = QImage(builtPng(size)).convertToFormat(QImage::Format_ARGB32);
            if (GetParam().themed) {
                expected = QImage(size, size, QImage::Format_ARGB32);
                expected.fill(themed.pixel(0, 0));
            }
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(bySize[i], expected);
        }
    }
    a.send(SIGTERM);
    const std::optional<int> status = a.waitForEnd(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

INSTANTIATE_TEST_SUITE_P(Theme, WindowIcon,
                         ::testing::Values(IconCase{"TheBuiltIconWhereTheThemeHasNone", nullptr, true, false},
                                           IconCase{"TheThemesIconWhereItHasOne", "breeze", true, true},
                                           // Where the program's own install put its icon,
                                           // perhaps an older drawing.
                                           IconCase{"TheBuiltIconOverTheFallbackThemes", "hicolor", false, false}),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

}  // namespace
