// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace ui::qt {

// Whether a caption reads as a number to the user ("-1.5E-10", "3,600.", "0."): such a
// caption is never broken over lines, where its first line would read as another number.
bool readsAsNumber(const QString& caption);

// What a text too wide at the readable floor becomes: cut short, or whole in narrower type.
enum class Overflow { Cut, Narrow };

// One line of text in `width` pixels on `device`: in the design font while it fits, else in a
// smaller one down to a readable floor. Beyond that, cut short with an ellipsis after its
// start (before a number's exponent, which stays); or, told to narrow, whole in type narrowed
// down to NarrowestStretch and then smaller still.
struct FittedText {
    QFont font;
    QString text;
};
FittedText fitText(const QString& text, const QFont& design, int width, const QPaintDevice* device,
                   Overflow overflow = Overflow::Cut);

}  // namespace ui::qt
