// Text measured with Qt's fonts, and the mapping of the windows' font names to installed ones.
#pragma once

#include <QFont>

#include "ui/canvas.h"

namespace ui::qt {

// The font a model font stands for, at its point size; the classic names map to their
// metric-compatible free families when those are not installed themselves.
QFont toQFont(const ui::Font& font);

class QtTextMetrics : public ui::TextMetrics {
public:
    double textWidth(const std::string& text, const ui::Font& font) const override;
    double textHeight(const ui::Font& font) const override;
    double averageCharWidth(const ui::Font& font) const override;
};

}  // namespace ui::qt
