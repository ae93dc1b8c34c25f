// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A table read back as a spreadsheet reads it: the clipboard's tab-separated text, or a CSV
// file by RFC 4180.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace financetest {

using Rows = std::vector<std::vector<std::string>>;

// One line a row, cells between tabs.
inline Rows tsvRows(const std::string& text)
{
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    Rows rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto& row = rows.emplace_back();
        for (size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
            tab = line.find('\t', start);
            row.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        }
    }
    return rows;
}

// RFC 4180: records ended by CRLF, fields between commas, a quoted field holding anything
// with its quotes doubled.
inline Rows csvRows(const std::string& text)
{
    Rows rows(1);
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
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            rows.back().push_back(field);
            field.clear();
            if (c == '\r') {
                rows.emplace_back();
                ++i;
            }
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && rows.back().empty()) << "the last record ends without CRLF";
    rows.pop_back();
    return rows;
}

}  // namespace financetest
