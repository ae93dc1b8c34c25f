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
// A note names at most this many fields, each in at most this many bytes; ids and names are
// short: anything longer is no note a copy wrote.
inline constexpr size_t MaxNoteFields = 256;
inline constexpr size_t MaxNoteText = 256;
// The name of a file kept aside for another copy starts so; a note names only such a file, in
// the kept folder.
inline constexpr std::string_view AsideOtherCopy = "work-other-copy-";
inline constexpr std::string_view AsideUnreadable = "work-unreadable-";

// `windows`: an object of window name → its fields. `notes`: where a copy kept the other's
// figures aside, for both copies' users (see Document).
// `writer`: the copy that writes it.
std::string compose(const Tree& windows, const Tree& notes = Tree::array(), const std::string& writer = {});

// A note: {"copy": the copy that kept its own, "for": the copy whose figures were kept aside
// (absent when unknown), "file": the name of the file kept aside in the kept folder, "fields":
// the fields as the user knows them, "told": the copies whose users were told}.
struct Document {
    Tree windows;
    Tree notes = Tree::array();  // only notes of that form, the newest MaxNotes; anything else is dropped
    std::string writer;          // empty when unknown
};
// A file's text; throws Refused for anything but a whole file of this format at this version
// or below.
Document documentOf(std::string_view text);
inline Tree windowsOf(std::string_view text) { return documentOf(text).windows; }

// Whether `name` is a name the program gives a file it keeps aside ("work-other-copy-….json"),
// with no folder.
bool asideName(std::string_view name, std::string_view prefix);

}  // namespace kept
