// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What Qt's keys, modifiers and mouse buttons are in the platform's own codes, as the
// windows' KeyDown, KeyPress and mouse handlers read them.
#pragma once

#include <QAbstractSlider>
#include <QString>
#include <Qt>

namespace ui::qt {

// The platform's key code for a Qt key (US layout for the punctuation keys); 0 when none.
// Digits and operators on the keypad (Qt::KeypadModifier) have codes of their own.
int keyCode(int key, Qt::KeyboardModifiers modifiers);

// The character a key types, as the model's KeyPress sees it; 0 when it types none.
// `text` is what Qt says the key typed.
int keyAscii(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The Shift, Ctrl and Alt bits of a KeyDown or a mouse event.
int shiftMask(Qt::KeyboardModifiers modifiers);

// The button of a press or release (1 left, 2 right, 4 middle) and the buttons held in a move.
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);

// The arrows, the page keys, Home and End.
bool isNavigation(int key);

// What a key does to the focused scroll bar, the platform's way: Left and Up step towards the
// left or top end, Right and Down towards the other, the page keys by a page, Home and End go
// to the ends. Qt's own horizontal bar runs Left and Right backwards.
QAbstractSlider::SliderAction scrollAction(int key);

}  // namespace ui::qt
