// A window of the test desktop on real widgets: the binder draws it under Qt's offscreen
// platform, and the helpers look at it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStyle>
#include <initializer_list>
#include <string>

#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

namespace testsupport {

class QtWindowTest : public ::testing::Test {
protected:
    QtWindowTest() { binder.quit = [] {}; }  // closing the last window must not end the test run

    // Registers the windows as the program does, shows `Window` and returns it.
    template <class Window>
    Window& open(void (*registerWindows)(ui::Desktop&))
    {
        registerWindows(d.desktop);
        d.desktop.show(Window::Name);
        return *d.desktop.form<Window>(Window::Name);
    }

    // The size the form's design gives its window on screen.
    QSize designSize(const ui::Form& form) const;
    // The form's window synced and made the active one, so that keys reach its focused widget.
    testing::AssertionResult activated(const ui::Form& form);
    // The control's widget lies inside its container's, which may be `slack` pixels too narrow.
    testing::AssertionResult insideItsContainer(const ui::Control& c, int slack = 0) const;
    // The text a box or label widget shows.
    QString shown(const ui::Control& c) const;
    // What the form's window shows, saved for a person to look at.
    QImage picture(const ui::Form& form, const std::string& file) const;

    struct TabCase {
        ui::TextBox* box;
        const char* typed;
        Qt::Key key;              // Qt::Key_Tab or Qt::Key_Backtab
        QString first, second;  // what the two amount boxes show afterwards
    };
    // Types into each box and leaves it with the key: both amounts stay, computed, as after Enter.
    void expectTabKeepsBoth(const ui::Form& form, ui::TextBox& first, ui::TextBox& second,
                            std::initializer_list<TabCase> cases);

    TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
};

// Tab, or Shift+Tab for Qt::Key_Backtab, pressed on the widget that has the focus.
void pressTab(Qt::Key key = Qt::Key_Tab);

// A user's mouse and keys on real widgets. The left button's press, move (with the button
// held after a press) and release come as the window system's own do: a press gives the
// focus first, by the widget's focus policy.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at);
void clickAt(QWidget* w, QPoint at);
void clickAt(QWidget* w);  // the middle
void sendKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed and released on the widget that has the focus.
void pressKey(int key, const QString& text = {});
// The middle of a part of a scroll bar as its style draws it: an arrow (SC_ScrollBarAddLine,
// SC_ScrollBarSubLine), the trough either side of the thumb (SC_ScrollBarAddPage,
// SC_ScrollBarSubPage) or the thumb (SC_ScrollBarSlider).
QPoint partOf(QScrollBar* bar, QStyle::SubControl part);
// Message boxes stay open `milliseconds` while Qt's events run, as a box a user reads does.
// A box opened while one is open closes at once (it is still recorded).
void keepBoxesOpen(ScriptedDialogs& dialogs, int milliseconds);

}  // namespace testsupport
