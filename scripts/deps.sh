# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build needs; sourced by scripts/run and scripts/test.
# apt-get runs only when a package is missing.
vantorel_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# libcups2-dev: the printer asks CUPS whether a queue takes jobs and whether it took one.
# dpkg-dev: an optimised build takes the distribution's hardening flags from dpkg-buildflags.
# qt6-svg-dev: a graph saved or copied as SVG is drawn by the painting code the window uses.
VANTOREL_BUILD_PACKAGES=(cmake ninja-build g++ dpkg-dev qt6-base-dev qt6-svg-dev libxcb1-dev libgl-dev libboost-dev nlohmann-json3-dev libcups2-dev fonts-liberation2 fonts-dejavu-core)
# poppler-utils and cups-client: the printing tests read the PDFs of the queue they are given.
# desktop-file-utils and appstream: the installed program's desktop entry and metadata are validated.
# reuse: every file names its copyright and licence (REUSE), checked before the build.
# The XCB test and damage libraries and xvfb: the benchmark that drives the program on an
# X display of its own (bench/x_display_bench.cpp).
# xdotool and x11-utils (xwininfo): the tests that click the program's windows on an X display
# of their own and read which is in front (tests/kept).
# weston, libweston-10-dev, qt6-wayland and wl-clipboard: the program on a headless Wayland
# compositor (tests/wayland), which loads a module of the tests built on libweston;
# wayland-protocols and libwayland-bin (wayland-scanner): the module's activation global.
# xdotool and x11-utils (xwininfo): the second start's tests on a virtual X display click and
# read the stacking order.
# dbus-daemon and at-spi2-core: the test of two copies at once gives each a desktop session of
# its own and reads its windows as a screen reader does (tests/kept/two_programs_test.cpp).
# orca: the desktop's screen reader, which the reader tests listen to (tests/reader).
VANTOREL_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils cups-client desktop-file-utils appstream
    libxcb-xtest0-dev libxcb-damage0-dev xvfb weston libweston-10-dev qt6-wayland wl-clipboard reuse
    wayland-protocols libwayland-bin xdotool x11-utils dbus-daemon at-spi2-core orca)
# scripts/package: cpack finds the package's dependencies with dpkg-shlibdeps (dpkg-dev, a build
# package already); lintian checks it.
VANTOREL_PACKAGE_PACKAGES=(file lintian)
# CI's own PDF print queue (.ci/run).
VANTOREL_PRINT_QUEUE_PACKAGES=(cups printer-driver-cups-pdf)

# The tests that run under a German locale (its number marks, the system's German messages)
# need it made once; "locales" holds its sources.
vantorel_test_locales() {
    vantorel_install locales
    locale -a 2>/dev/null | grep -qx 'de_DE.utf8' && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
}
