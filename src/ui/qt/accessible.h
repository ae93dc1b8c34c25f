// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive tools are told about the binder's widgets that Qt's own interfaces tell wrongly.
#pragma once

namespace ui::qt {

// Installs, once per process, the interfaces for the option buttons (radio buttons, though
// the model and not Qt keeps them exclusive), the keys that show a mode (checkable, checked
// while it is on) and the top-level windows, the help window's too (windows, not fillers).
void installAccessibleInterfaces();

}  // namespace ui::qt

#include <QString>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace ui::qt {

// The label that reads as the control's label: the nearest on its row to its left, else
// the nearest just above it over its columns, in its own container; nullptr when none.
// `throughBox`: the label is that of the box the control, a slider, sets.
const ui::Label* readingLabel(const ui::Control& control, const std::vector<const ui::Label*>& labels,
                              bool* throughBox = nullptr);

// What a listener hears a control called: its caption, else its reading label's (its tool tip
// where that says the label's words in full; a slider's told from its box's), else its tool
// tip; line breaks and runs of blanks read as one blank.
QString accessibleNameOf(const ui::Control& control, const ui::Label* label, bool throughBox = false);
// The same, begun with the text the control shows (its caption, else the words its picture
// shows, `pictured`) where that name does not hold it.
QString accessibleNameOf(const ui::Control& control, const ui::Label* label, bool throughBox,
                         const std::string& pictured);

// Whether other controls' names tell this one's caption (the memory number a row shows).
bool namesOthers(const ui::Control& control);

}  // namespace ui::qt
