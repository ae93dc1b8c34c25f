// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt widgets the binder builds that Qt does not have as such, and the conversions of
// twips, colours and fonts to Qt's units: one header for the files that use many of them.
#pragma once

#include "ui/qt/widget_bands.h"
#include "ui/qt/widget_button.h"
#include "ui/qt/widget_caption.h"
#include "ui/qt/widget_cell_fit.h"
#include "ui/qt/widget_click.h"
#include "ui/qt/widget_drawing.h"
#include "ui/qt/widget_edit.h"
#include "ui/qt/widget_focus.h"
#include "ui/qt/widget_frame.h"
#include "ui/qt/widget_grid.h"
#include "ui/qt/widget_image.h"
#include "ui/qt/widget_label.h"
#include "ui/qt/widget_line.h"
#include "ui/qt/widget_option.h"
#include "ui/qt/widget_text.h"
#include "ui/qt/widget_units.h"
#include "ui/qt/widget_window.h"
