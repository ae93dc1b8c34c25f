// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRadioButton>
#include <QRect>
#include <QStringList>

namespace ui::qt {

// An option button whose caption wraps beside its indicator when it does not fit.
class OptionWidget : public QRadioButton {
public:
    explicit OptionWidget(QWidget* parent);
    QStringList captionLines() const;
    // Where the caption goes, beside the indicator.
    QRect captionRect() const;
    // Graphical, its disabled look is one the program designs (the equations' chosen kind lies
    // over its button as a disabled copy): drawn readable, never greyed.
    bool graphical() const { return graphical_; }
    void setGraphical(bool graphical);

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void paintEvent(QPaintEvent* event) override;
    // Anywhere on the control, the classic way, so that a wrapped line takes clicks too.
    bool hitButton(const QPoint& pos) const override;
    // The arrows choose in the group through the model (ui::input::keyDown); Qt's own move of
    // the focus to a neighbour, which chooses nothing, never happens.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool graphical_ = false;
};

}  // namespace ui::qt
