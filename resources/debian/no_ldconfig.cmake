# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack after it packs a Debian package. CPack gives a package with a shared object
# under /usr/lib a postinst and a postrm that run ldconfig; ours is the print module, which the
# program loads by its path from its own folder and never through the library search path. The
# package is packed again without those two scripts (it has no maintainer scripts of its own).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repack)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(STRINGS ${tree}/DEBIAN/${script} lines)
      # What is left once the shell's frame and the ldconfig call are taken out must be nothing.
      list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[ \t]*ldconfig|fi|[ \t]*)$")
      if(lines)
        message(FATAL_ERROR "${script} does more than run ldconfig: ${lines}")
      endif()
      file(REMOVE ${tree}/DEBIAN/${script})
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
