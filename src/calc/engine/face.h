// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the key engine decides of a control it drives (its caption, colours, whether it shows
// and takes clicks), as a plain value: the engine can be copied and replayed without a window,
// and the window copies the faces onto the real controls after the engine has acted.
#pragma once

#include <string>
#include <utility>

#include "ui/types.h"

namespace calc {

class Face {
public:
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c) { caption_ = c; }
    // A text box's text is its caption, as on the control.
    const std::string& Text() const { return caption_; }
    void setText(const std::string& t) { caption_ = t; }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    ui::Color ForeColor() const { return foreColor_; }
    void setForeColor(ui::Color c) { foreColor_ = c; }
    ui::Color BackColor() const { return backColor_; }
    void setBackColor(ui::Color c) { backColor_ = c; }
    double FontSize() const { return fontSize_; }
    void setFontSize(double s) { fontSize_ = s; }
    // The control takes the width of its caption when the window next shows the face.
    void fitWidthToCaption() { fitWidth_ = true; }
    bool widthFit() const { return fitWidth_; }
    bool takeWidthFit() { return std::exchange(fitWidth_, false); }

    bool operator==(const Face&) const = default;

    // A scroll bar's position, kept within its range as the bar keeps it (Min may exceed Max).
    int Value() const { return value_; }
    void setValue(int v) { value_ = clamped(v); }
    void setRange(int min, int max) { min_ = min, max_ = max; }

    // The control's state as it is.
    void take(const std::string& caption, bool visible, bool enabled, ui::Color fore, ui::Color back,
              double fontSize, int value = 0)
    {
        caption_ = caption;
        visible_ = visible;
        enabled_ = enabled;
        foreColor_ = fore;
        backColor_ = back;
        fontSize_ = fontSize;
        value_ = value;
        fitWidth_ = false;
    }

private:
    int clamped(int v) const
    {
        const int lo = min_ < max_ ? min_ : max_;
        const int hi = min_ < max_ ? max_ : min_;
        return v < lo ? lo : v > hi ? hi : v;
    }

    std::string caption_;
    bool visible_ = true, enabled_ = true;
    ui::Color foreColor_ = 0, backColor_ = 0;
    double fontSize_ = 0;
    int value_ = 0, min_ = 0, max_ = 32767;
    bool fitWidth_ = false;
};

}  // namespace calc
