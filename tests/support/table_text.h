// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables read back as a spreadsheet reads them: tab-separated text from the clipboard, and
// CSV files by RFC 4180, read whole; and the date a saved file's suggested name carries.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

using Cells = std::vector<std::vector<std::string>>;

// Tab-separated text: one row a line, each line ended by a line feed.
inline Cells parseTsv(const std::string& text)
{
    Cells rows;
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// RFC 4180: records ended by CRLF, a quoted field may hold commas, quotes (doubled) and breaks.
inline Cells parseCsv(const std::string& text)
{
    Cells rows;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(record));
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record is not ended by CRLF";
    return rows;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Today by the local clock, year first, as a suggested file name gives it.
inline std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::ostringstream text;
    if (localtime_r(&now, &local))
        text << std::put_time(&local, "%Y-%m-%d");
    return text.str();
}

}  // namespace testsupport
