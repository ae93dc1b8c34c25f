// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/artifacts.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string artifactPath(const std::string& file)
{
    const char* chosen = std::getenv("VANTOREL_TEST_ARTIFACTS");
    const std::filesystem::path folder = chosen && *chosen ? chosen : VANTOREL_BUILD_ARTIFACTS;
    std::filesystem::create_directories(folder);
    return (folder / file).string();
}

}  // namespace testsupport
