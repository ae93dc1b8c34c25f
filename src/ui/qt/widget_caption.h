// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace ui::qt {

// A caption broken into lines the classic way when it does not fit the width: greedily at
// blanks only, a word wider than the width kept whole on a line of its own, blanks at a break
// dropped and those at either end kept; a line break in the caption breaks too. '&' mnemonic
// markers stay in the lines but take no width. Empty for an empty caption.
// Laid out once for each text, width, font and resolution, and kept (a bounded number).
QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);
// The same, laid out afresh.
QStringList wrapCaptionFresh(const QString& caption, const QFontMetrics& metrics, int width);

}  // namespace ui::qt
