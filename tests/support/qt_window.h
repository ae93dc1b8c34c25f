// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window of the test desktop on real widgets: the binder draws it under Qt's offscreen
// platform, and the helpers look at it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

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
    // Every text the window shows on screen, control by control: boxes, labels, the captions
    // of buttons, options and frames.
    std::vector<std::pair<std::string, QString>> shownTexts(const ui::Form& form) const;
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

    // Every text of the window that we wrote shows whole where it stands: each label's,
    // button's, option's and frame's caption on as many lines as its room holds and each
    // grid cell, headings included, in its column; every grid column can be scrolled wholly
    // into view. Numbers have their own rule (a number may shrink or be shortened, keeping its
    // exponent), and so has a label that keeps its end in view (an ellipsis and the end):
    // what shows of them lies inside their room, and what is shortened (a box's text too)
    // reads whole in the tool tip and to assistive tools (carriesWhole).
    testing::AssertionResult textsFit(const ui::Form& form) const;
    // A control as the user sees it: shown, its centre inside the window and not under
    // another control.
    bool inView(const ui::Control& c) const;
    // The controls that Tab, or Shift+Tab for Qt::Key_Backtab, moves the focus to, press by
    // press from the window's focus: twice round a window's controls.
    std::vector<const ui::Control*> tabWalk(const ui::Form& form, Qt::Key key = Qt::Key_Tab);
    // Tab and Shift+Tab each reach every control in view that a user can work, and land on
    // nothing out of view; no message box appears. `reachedOtherwise`: the controls that the
    // window's own keys reach instead (Enter, the arrows), which its test walks.
    testing::AssertionResult tabReachesEveryControl(const ui::Form& form,
                                                    const std::set<const ui::Control*>& reachedOtherwise = {});

    TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
};

// A text a widget shows cut short reads whole where a person and a listener look for it: in
// the widget's tool tip, and in the name, value or description assistive tools give it.
testing::AssertionResult carriesWhole(QWidget* w, const QString& whole);
// The figure of a label, one-line box or button as a person sees it: on one line, inside the
// widget in the font actually used, and either whole or its start, an ellipsis and nothing or
// its end (a number's exponent), the tool tip and accessible text then carrying it whole.
testing::AssertionResult seenWhole(QWidget* w);

// Tab, or Shift+Tab for Qt::Key_Backtab, pressed on the widget that has the focus.
void pressTab(Qt::Key key = Qt::Key_Tab);
// A key pressed on the widget that has the focus.
void pressKey(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character typed on the widget that has the focus, by its own key.
void typeKeys(const QString& text);

// What a user works with the keyboard or the mouse: the keys, boxes, options, sliders, grids,
// the packaged document and the pictures that take a click.
bool worked(const ui::Control& c);

// Shown in the window's model: the control and every frame around it visible. (The binder
// makes a hidden control's widget only when it first shows.)
bool shownInModel(const ui::Control& c);

// "name" or "name(index)".
std::string label(const ui::Control& c);

// A user's mouse and keys on real widgets. The left button's press, move (with the button
// held after a press) and release come as the window system's own do: a press gives the
// focus first, by the widget's focus policy.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at);
void clickAt(QWidget* w, QPoint at);
void clickAt(QWidget* w);  // the middle
void sendKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A right click on the widget as the window system sends it: the press and release, then
// the context menu event.
void rightClick(QWidget* w, QPoint at);
// Opens a context menu as `open` does (rightClick, or a key: the Menu key, Shift+F10), reads
// its entries as a screen reader hears them (each a menu item with its name; separators left
// out), then chooses `entry`, or closes the menu when it is "" or not there. The entries, or
// nothing when no menu opened.
std::vector<QString> chooseFromMenu(const std::function<void()>& open, const QString& entry);
// The middle of a part of a scroll bar as its style draws it: an arrow (SC_ScrollBarAddLine,
// SC_ScrollBarSubLine), the trough either side of the thumb (SC_ScrollBarAddPage,
// SC_ScrollBarSubPage) or the thumb (SC_ScrollBarSlider).
QPoint partOf(QScrollBar* bar, QStyle::SubControl part);
// A graph saved as PNG and SVG, read back from its files.
struct SavedGraph {
    QImage png;
    QStringList texts;         // the SVG's <text> elements, white space folded
    double pixelsPerTwip = 0;  // the screen's, as the window draws
    double ratio = 0;          // the PNG's device pixels to each of the window's
    // Some pixel of the PNG within two of the window's pixels of the place (in twips) has a
    // colour `wanted` takes.
    bool near(double x, double y, const std::function<bool(const QColor&)>& wanted) const;
};
// "Save picture…" chosen twice from the menu a right click at `at` opens on `graph`, which must
// offer "Copy picture" and "Save picture…", the file dialog answered `folder`/graph.png, then
// `folder`/graph.svg. The two pictures the desktop records (none before) are written by the
// program's own picture service and read back into `graph`: the PNG must measure `twips` at the
// screen's sharpness times the saving ratio, and the SVG must parse.
testing::AssertionResult saveGraphAndReadBack(TestDesktop& d, QWidget* graph, QPoint at, const QString& folder,
                                              QSizeF twips, SavedGraph& saved);
// Message boxes stay open `milliseconds` while Qt's events run, as a box a user reads does.
// A box opened while one is open closes at once (it is still recorded).
void keepBoxesOpen(ScriptedDialogs& dialogs, int milliseconds);

}  // namespace testsupport
