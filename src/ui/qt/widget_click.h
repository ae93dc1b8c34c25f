// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "ui/qt/widget_focus.h"

namespace ui::qt {

// An invisible area that takes clicks (the packaged document's container); framed while it
// has the keyboard focus.
class ClickArea : public QWidget, public Pressable {
public:
    explicit ClickArea(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui::qt
