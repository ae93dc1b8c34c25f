#!/bin/bash
# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder of src/calc is a library whose include roots hold only itself and the folders
# before it, so an include against their order fails to compile (tests/calc/CMakeLists.txt). A
# quoted include that climbs out of its folder ("../engine/x.h") would pass by the roots.
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}/src/calc" || exit 2
grep -rnE '#include *["<][^">]*\.\./' --include='*.h' --include='*.cpp' .
[[ $? -eq 1 ]]
