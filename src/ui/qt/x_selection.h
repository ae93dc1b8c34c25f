// The X clipboard's or primary selection's text, read over a connection of our own and
// bounded by one deadline for the whole read: an owner that stopped answering holds a paste
// up until then, not for Qt's own waits of seconds per request.
#pragma once

#include <QByteArray>
#include <chrono>
#include <optional>

namespace ui::qt {

// The text the selection's owner gives, in UTF-8 (a Latin-1 STRING converted); "" when the
// selection has no owner or its owner offers no text. nullopt when the display cannot be
// reached, the owner has not given the whole text by the deadline, or the text passes
// `limit` bytes.
std::optional<QByteArray> readXSelection(bool primary, std::chrono::steady_clock::time_point deadline,
                                         qsizetype limit);

}  // namespace ui::qt
