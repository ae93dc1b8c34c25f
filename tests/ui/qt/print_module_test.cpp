// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's print support and CUPS bring a dozen libraries with them: the program loads them at the
// first print, not when it starts and opens its windows.
#include <gtest/gtest.h>

#include <link.h>
#include <cstring>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/test_desktop.h"
#include "ui/desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/print_device.h"
#include "window_names.h"

namespace {

bool mapped(const char* library)
{
    struct Search {
        const char* name;
        bool found = false;
    } search{library};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->name) != nullptr)
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

}  // namespace

TEST(PrintModule, LoadsAtTheFirstPrintNotWithTheWindows)
{
    ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingHelp help;
    ui::qt::QtTextMetrics metrics;
    ui::qt::PictureRegistry pictures;
    ui::Desktop desktop(ui::Services{dialogs, clipboard, device, help, metrics});
    ui::qt::Binder binder(desktop, pictures);
    binder.quit = [] {};
    artwork::registerAll(pictures);
    app::registerAllWindows(desktop);
    for (const char* name : window::all)
        desktop.show(name);
    binder.sync();
    EXPECT_FALSE(mapped("libQt6PrintSupport.so"));
    EXPECT_FALSE(mapped("libcups.so"));

    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& document) { previewed.push_back(document); };
    device.print(ui::Document{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}}}});
    EXPECT_TRUE(mapped("libQt6PrintSupport.so"));
    EXPECT_TRUE(mapped("libcups.so"));
    // No such queue: the user is told, and the page is in the preview.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(previewed.size(), 1u);
}
