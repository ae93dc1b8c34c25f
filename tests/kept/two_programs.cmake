# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Two copies of the program itself on one kept folder, each on an X display and a D-Bus session
# of its own: clicked through XTest, read over AT-SPI (Debian packages xvfb, dbus-daemon and
# at-spi2-core). An executable of its own, so that it runs alone: ctest -L two_programs.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(TWO_PROGRAMS_XCB REQUIRED IMPORTED_TARGET xcb xcb-xtest)
add_executable(test_two_programs two_programs_test.cpp)
target_link_libraries(test_two_programs PRIVATE vantorel_testsupport Qt6::DBus PkgConfig::TWO_PROGRAMS_XCB
  nlohmann_json::nlohmann_json GTest::gtest)
target_compile_definitions(test_two_programs PRIVATE VANTOREL_PROGRAM="$<TARGET_FILE:vantorel>")
add_dependencies(test_two_programs vantorel)
# Each case waits as its users do, half a minute or so, mostly asleep: they run beside the
# others. VANTOREL_TEST_ACTIONS=10 runs ten random scenarios a seed, five minutes or so.
gtest_discover_tests(test_two_programs DISCOVERY_MODE PRE_TEST TEST_PREFIX "two_programs."
  PROPERTIES LABELS two_programs TIMEOUT 600)
