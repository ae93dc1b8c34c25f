# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack on the staged tree before it packs a Debian package: adds what Debian's own
# packaging tools would (the changelog and the copyright in the package's doc folder, the
# lintian overrides, each with its reason) and gzips the manual pages, which
# `cmake --install` leaves plain for any prefix.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
if(NOT IS_DIRECTORY ${root}/bin)
  message(FATAL_ERROR "No staged program under ${root}")
endif()

# Copied, not installed: cpack's DESTDIR is still set, and file(INSTALL) would prefix it.
set(overrides ${root}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_VANTOREL_DEBIAN_DIR}/copyright ${doc}/copyright)
file(COPY_FILE ${CPACK_VANTOREL_SOURCE_DEBIAN_DIR}/lintian-overrides ${overrides}/${CPACK_PACKAGE_NAME})
file(CHMOD ${doc}/copyright ${overrides}/${CPACK_PACKAGE_NAME} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# -n: no name or time in the gzip header, so the same sources give the same package.
execute_process(COMMAND gzip -9nc ${CPACK_VANTOREL_DEBIAN_DIR}/changelog.Debian
  OUTPUT_FILE ${doc}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${doc}/changelog.Debian.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB_RECURSE pages ${root}/share/man/*)
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
