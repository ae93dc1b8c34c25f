// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts a window shows, readable whole: a label that sizes itself to its caption grows to
// show it, and a text a widget can show only cut short (an ellipsis in place of the rest)
// reads whole in the widget's tool tip and to assistive tools.
#pragma once

#include <QString>

class QWidget;

namespace ui {
class Control;
}

namespace ui::qt {

class Twips;

// After the binder applied a control to its widget: a label that sizes itself grows to show
// its caption (within its container), and the widget takes the control's tool tip as
// showWholeText gives it. True when anything changed.
bool applyWholeText(QWidget& widget, const ui::Control& control, const Twips& twips);

// The whole text a widget shows cut short; empty while it shows its text whole.
QString cutText(const QWidget& widget);

// The widget's tool tip and accessible description: the control's own tool tip, and while the
// widget shows a text cut short, that text whole before it (on a line of its own), since
// that is what a user pointing at it wants to read. The description adds the text only
// where the name or value a listener hears does not already carry it. True when changed.
bool showWholeText(QWidget& widget);

}  // namespace ui::qt
