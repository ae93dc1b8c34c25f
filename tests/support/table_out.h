// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's table taken out both ways its menu offers, as a user takes it to a spreadsheet.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/table_text.h"
#include "support/test_desktop.h"

namespace testsupport {

// "Copy table" and "Save table as CSV…" from the control's menu: the same cells both ways, the
// file suggested under the table's name and today's date. The cells copied.
inline Cells tableOut(TestDesktop& d, ui::Control& c, const std::string& name)
{
    static int saved = 0;
    d.clipboard.text.clear();
    EXPECT_TRUE(d.menu(c, "Copy table"));
    const Cells copied = parseTsv(d.clipboard.text);
    const auto path = std::filesystem::path(testing::TempDir()) /
                      ("table-" + std::to_string(getpid()) + "-" + std::to_string(++saved) + ".csv");
    d.files.answers.push_back(path.string());
    EXPECT_TRUE(d.menu(c, "Save table as CSV\u2026"));
    EXPECT_FALSE(d.files.requests.empty());
    if (!d.files.requests.empty()) {
        EXPECT_EQ(d.files.requests.back().suggestedName, name + " " + today() + ".csv");
    }
    EXPECT_EQ(parseCsv(readFile(path)), copied);
    std::filesystem::remove(path);
    return copied;
}

}  // namespace testsupport
