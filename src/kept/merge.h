// Two copies of the program on one file: what a copy writes, window by window, when the other
// may have written the file since this one last read or wrote it.
#pragma once

#include <string>
#include <vector>

#include "kept/fields.h"

namespace kept {

// Per window, what a copy last read from the file or wrote into it (`file`) and what its own
// window held then (`own`); both are objects of window name → record. A window the copy
// neither read nor wrote has no entry.
struct Bases {
    Tree file = Tree::object();
    Tree own = Tree::object();
};

struct Merged {
    Tree windows = Tree::object();  // what the copy writes
    // Windows whose record written is the copy's own: their bases become it once written.
    std::vector<std::string> own;
    // Windows that both copies changed, to different records: the file as the other copy wrote
    // it must be kept aside before this copy's record replaces the other's.
    std::vector<std::string> bothChanged;
};

// Whether any of this copy's windows differs from what it last read or wrote.
bool changedHere(const Tree& now, const Bases& bases);

// A window this copy changed (its record differs from its own base) is written as this copy
// has it; any other window keeps what the file holds, so that a window only the other copy
// changed is never written back as it was; windows only the file holds are kept. `file` is
// the file's windows as they are now, `now` this copy's windows as they are now.
Merged merge(const Tree& file, const Tree& now, const Bases& bases);

// Makes the bases of the windows written as this copy's own what was written.
void wrote(Bases& bases, const Merged& merged);

}  // namespace kept
