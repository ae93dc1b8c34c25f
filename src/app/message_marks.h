// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Marks for the tests of the real program: when VANTOREL_MESSAGE_MARKS is set, each message box
// that comes up writes "message: <title>: <text>" (on one line) to the standard output, so that a
// test on the headless platform reads what the user would. Nothing happens when it is unset.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <cstdio>

namespace app {

class MessageMarks : public QObject {
public:
    using QObject::QObject;

    static void installWhenAsked(QCoreApplication& app)
    {
        if (qEnvironmentVariableIsSet("VANTOREL_MESSAGE_MARKS"))
            app.installEventFilter(new MessageMarks(&app));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto* box = qobject_cast<const QMessageBox*>(object)) {
                QString text = box->text();
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                std::printf("message: %s: %s\n", qPrintable(box->windowTitle()), qPrintable(text));
                std::fflush(stdout);
            }
        return false;
    }
};

}  // namespace app
