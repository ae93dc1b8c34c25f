// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardsticks of the start-up benchmark: a Qt program that shows one empty window, and
// (built with MINIMAL_WITH_TEXT) one whose window shows one text button, so draws text.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "app/startup_marks.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app::StartupMarks::installWhenAsked(app);
    QWidget window;
    window.resize(400, 300);
#ifdef MINIMAL_WITH_TEXT
    QPushButton button(QStringLiteral("Calculator"), &window);
    button.move(20, 20);
#endif
    window.show();
    return app.exec();
}
