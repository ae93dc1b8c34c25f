// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The launcher's, About box's and calculator's pictures, drawn in code under the keys the windows name.
#pragma once

#include <QPixmap>
#include <QSize>
#include <string>
#include <vector>

namespace ui::qt {
class PictureRegistry;
}

namespace artwork {

// Every key drawn here.
const std::vector<std::string>& keys();

// The picture for a key at a size in pixels; an empty pixmap for an unknown key or empty size.
QPixmap draw(const std::string& key, QSize size);

// What the pictures' text looks like on this system: the faces they ask for, whether the font
// database holds each and in which styles. Pictures kept as drawn under another are drawn again.
std::string fontsKey();

// Registers every picture under its key.
void registerAll(ui::qt::PictureRegistry& registry);

}  // namespace artwork
