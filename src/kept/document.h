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

// `windows`: an object of window name → its fields.
std::string compose(const Tree& windows);

// The windows' records of a file's text; throws Refused for anything but a whole file of this
// format at this version or below.
Tree windowsOf(std::string_view text);

}  // namespace kept
