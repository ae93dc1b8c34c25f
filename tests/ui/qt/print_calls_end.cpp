// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program that leaves a call into the print system running as it ends: "ends" makes the call
// end half a second after its deadline, anything else never within the test. It writes what
// became of the call and returns 3.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "ui/qt/print_calls.h"

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;
    QCoreApplication app(argc, argv);
    const bool ends = argc > 1 && std::string(argv[1]) == "ends";
    ui::qt::PrintCalls calls;
    const bool answered = calls.run([ends] {
        std::this_thread::sleep_for(ends ? ui::qt::PrintCalls::Patience + 500ms : std::chrono::milliseconds(1h));
        std::puts("call ended");
        std::fflush(stdout);
    });
    std::printf("answered: %d\n", answered ? 1 : 0);
    std::fflush(stdout);
    return 3;
}
