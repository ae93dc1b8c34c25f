// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

#include "ui/qt/widget_text.h"

namespace ui::qt {

// A label showing its caption whole: a caption that reads as a number stays on one line
// whatever the wrapping, and one line wider than the label is fitted (fitText). A wrapped
// caption taller than the label takes a smaller font down to the readable floor; beyond that
// only its lines that fit whole show (a label sized to show its first line only), or, for a
// label that keeps its end in view, an ellipsis and the last words that fit in that font.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QFont& designFont() const { return design_; }
    void setDesignFont(const QFont& font);
    bool wraps() const { return wrap_; }  // as designed; see wordWrap() for what is drawn
    void setWraps(bool wrap);
    bool keepsEnd() const { return keepsEnd_; }
    void setKeepsEnd(bool keepsEnd);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    FittedText fitLines(int width, int height) const;
    QString caption_;
    QFont design_;
    bool wrap_ = true;
    bool keepsEnd_ = false;
};

}  // namespace ui::qt
