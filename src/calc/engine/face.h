// What the key engine decides of a control it drives (its caption, colours, whether it shows
// and takes clicks), as a plain value: the engine can be copied and replayed without a window,
// and the window copies each change onto the real control after the engine has acted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/types.h"

namespace calc {

class Face {
public:
    // What changed since the window last copied the face onto its control.
    enum Change : uint32_t {
        CaptionChanged = 1u << 0,
        VisibleChanged = 1u << 1,
        EnabledChanged = 1u << 2,
        ForeColorChanged = 1u << 3,
        BackColorChanged = 1u << 4,
        FontSizeChanged = 1u << 5,
        ValueChanged = 1u << 6,
        WidthFitted = 1u << 7,  // the control takes the width of its caption
    };

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& c) { set(caption_, c, CaptionChanged); }
    // A text box's text is its caption, as on the control.
    const std::string& Text() const { return caption_; }
    void setText(const std::string& t) { setCaption(t); }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v, VisibleChanged); }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e) { set(enabled_, e, EnabledChanged); }
    ui::Color ForeColor() const { return foreColor_; }
    void setForeColor(ui::Color c) { set(foreColor_, c, ForeColorChanged); }
    ui::Color BackColor() const { return backColor_; }
    void setBackColor(ui::Color c) { set(backColor_, c, BackColorChanged); }
    double FontSize() const { return fontSize_; }
    void setFontSize(double s) { set(fontSize_, s, FontSizeChanged); }
    void fitWidthToCaption() { changes_ |= WidthFitted; }

    // A scroll bar's position, kept within its range as the bar keeps it (Min may exceed Max).
    int Value() const { return value_; }
    void setValue(int v) { set(value_, clamped(v), ValueChanged); }
    void setRange(int min, int max) { min_ = min, max_ = max; }

    // The control's state as it is, with nothing to copy back.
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
        changes_ = 0;
    }
    // A scroll bar moved by the user: the engine's position follows without a change to copy.
    void takeValue(int v) { value_ = v; }
    uint32_t changes() const { return changes_; }
    void clearChanges() { changes_ = 0; }

private:
    template <class T>
    void set(T& field, const T& v, Change c)
    {
        if (field == v)
            return;
        field = v;
        changes_ |= c;
    }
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
    uint32_t changes_ = 0;
};

}  // namespace calc
