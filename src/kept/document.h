// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file's text: a record naming its format and version, with one record per window.
#pragma once

#include <string>
#include <string_view>

#include "kept/fields.h"

namespace kept {

inline constexpr const char* Format = "vantorel-work";
// Raised when a field changes its meaning; a file of a higher version is not read. A new field
// needs no new version: older programs ignore fields they do not know.
inline constexpr int Version = 1;
// No file the program writes nests deeper than a few levels.
inline constexpr int MaxDepth = 32;

// The most notes a file carries: the newest.
inline constexpr size_t MaxNotes = 16;

// `windows`: an object of window name → its fields. `notes`: where a copy kept the other's
// figures aside, for the other copy to tell its user ({"copy", "file", "fields"} each).
std::string compose(const Tree& windows, const Tree& notes = Tree::array());

struct Document {
    Tree windows;
    Tree notes = Tree::array();  // only notes of that form; anything else there is dropped
};
// A file's text; throws Refused for anything but a whole file of this format at this version
// or below.
Document documentOf(std::string_view text);
inline Tree windowsOf(std::string_view text) { return documentOf(text).windows; }

}  // namespace kept
