// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where tests leave files for a person to look at (rendered windows and pages): the folder
// VANTOREL_TEST_ARTIFACTS names, else test-artifacts in the build directory.
#pragma once

#include <string>

namespace testsupport {

// The full path of `file` in that folder, which is created when missing.
std::string artifactPath(const std::string& file);

}  // namespace testsupport
