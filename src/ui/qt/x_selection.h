// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X clipboard's or primary selection's text, read over a connection of our own with
// bounded waits: an owner that stopped answering holds a paste up for its patience, not for
// Qt's own waits of seconds per request.
#pragma once

#include <QByteArray>
#include <chrono>
#include <optional>

namespace ui::qt {

// The text the selection's owner gives, in UTF-8 (a Latin-1 STRING converted); "" when the
// selection has no owner or its owner offers no text. The owner has `patience` for each
// answer (the first, and each part of a text sent in parts) and `end` for the whole text.
// nullopt when the display cannot be reached, the owner does not answer in time, or the text
// passes `limit` bytes.
std::optional<QByteArray> readXSelection(bool primary, std::chrono::steady_clock::duration patience,
                                         std::chrono::steady_clock::time_point end, qsizetype limit);

}  // namespace ui::qt
