// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user does, under the platform's event rules, for the binder and the tests alike:
// - a disabled or hidden control gets no user event (code may still call any handler);
// - a click on a control that takes the focus moves the focus first, so the text box
//   that had it runs LostFocus before the clicked button's Click; when that LostFocus refuses
//   the text and takes the focus back, the click does nothing;
// - with KeyPreview a window's KeyDown and KeyPress see each key before the focused control;
//   a key that a KeyDown handler eats or answers by setting the focus goes no further;
// - Enter or Space on a focused button keeps the focus on it while it shows and takes clicks:
//   the window's own SetFocus calls answer the mouse and wait meanwhile;
// - after each event, a window whose focused control was hidden or disabled gives the focus to
//   a safe control near it in tab order (Form::safeStopFrom), which runs its GotFocus.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "ui/controls.h"
#include "ui/form.h"

namespace ui::input {

void click(Control& control);
void doubleClick(Control& control);
// How the focus comes: by Tab or Shift+Tab, or otherwise (a click, the toolkit).
enum class FocusReason : uint8_t { Other, Tab };
// Moves the focus; false when the control cannot take it. Tab selects the whole text of a text
// box it reaches, so that typing replaces it. A Tab only passes into a text box
// whose entry erases (TextBox::erasesOnEntry): its text is selected, and its GotFocus runs
// when the user starts to edit it (a character typed or any other edit), never when the
// focus moves on. So a keyboard user who only passes through loses nothing. A box that Tab
// passes by (TextBox::passedByTab) is entered by Enter and the arrows as well.
bool focus(Control& control, FocusReason reason = FocusReason::Other);
// Tab, or Shift+Tab when `backwards`: the focus moves to the form's next tab stop in view
// (Form::nextTabStop); an option group is one stop, entered at its chosen option.
bool tab(Form& form, bool backwards = false);
// Replaces a text box's text as typing would (focus first, then Change); a box that Tab
// passed into is entered first.
void type(TextBox& box, std::string_view text);
// A key with a character: the window's KeyPress, then the focused control's, then Enter or
// Space pressing a focused button, picture or packaged document or clicking a grid's current
// cell, or the text box's own editing (Backspace removes, printable characters insert; the
// caret stays after the edit). Escape, unless the window's KeyPress eats it, presses the key
// the window gives it (Form::escapeKey), else its Cancel button or closes a window that closes
// on Escape (Form::CloseOnEscape), asking first when that loses typed work (closeLosesWork).
// keyDown's arrows, Home and End move a focused grid's current cell within its scrolling cells;
// a focused option's arrows choose in its group (ui::optionGroup) as a click does, before the
// window's KeyDown sees them, and the focus stays in the group. Both return the key the
// handlers left, 0 when they ate it, so that a toolkit knows whether to process it itself.
int keyPress(Form& form, int keyAscii);
// Whether the key, Enter or Space, presses the window's focused control (a button, picture,
// packaged document, or a grid's current cell) as a click would.
bool pressesFocused(const Form& form, int keyAscii);
// A control that shows a table or graph (Control::offer) takes Ctrl+C, Ctrl+V of several
// values, the Menu key and Shift+F10 before the window's KeyDown (ui/figures.h).
int keyDown(Form& form, int keyCode, int shift = 0);
// The context menu of a table or graph: the right button at (x, y) twips in the control, or
// from the keyboard. The chosen command runs. False when the control offers none, so that the
// toolkit shows its own (a text box's edit menu).
bool contextMenu(Control& control, std::optional<std::pair<double, double>> at = {});
// The user moves a scroll bar (arrows, track or thumb): Change when the value changes.
// The binder forwards a thumb drag once, when it ends.
void scroll(ScrollBar& bar, int value);
// The user clicks a grid cell: the current cell moves, then Click.
void clickCell(Grid& grid, int row, int col);
void mouse(Control& control, int button, int shift, double x, double y, int phase /*0 down,1 move,2 up*/);
void closeBox(Form& form);
void tick(Timer& timer);
// A paste into the box whose clipboard owner did not answer in time: the box is left as it
// was and its form may say why.
void pasteUnanswered(TextBox& box);
// The window layer's word on where the window stands: it became active, went behind another
// window, or out of view (hidden, minimised, covered whole). Its timers rest or run on by it.
void windowView(Form& form, WindowView view);

}  // namespace ui::input
