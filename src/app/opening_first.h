// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// While a window opens, the windows already on screen wait to be drawn again until its first
// frame is out. A click that opens a window and changes another (the loan key widens the
// launcher to its finance layout) then puts only the new window on the way to the screen; the
// other is drawn right after, at the next idle moment, as it would have been.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QCoreApplication;

namespace app {

class OpeningFirst : public QObject {
public:
    // How long the others wait at most for a window that never shows its first frame.
    static constexpr int PatienceMs = 500;

    explicit OpeningFirst(QCoreApplication& application);
    ~OpeningFirst() override;
    OpeningFirst(const OpeningFirst&) = delete;
    OpeningFirst& operator=(const OpeningFirst&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOpening(const QWidget* window) const;
    QWidget* shownWindowOf(QObject* watched) const;
    void release();

    QCoreApplication& application_;
    std::vector<QPointer<QWidget>> opening_;
    std::vector<QPointer<QWidget>> held_;
    QTimer patience_;
};

}  // namespace app
