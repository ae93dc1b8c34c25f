// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables and graphs out of the program and values in: the desktop's file dialog, and a
// graph's picture as a PNG or SVG file or on the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class QAction;
class QMenu;

#include "ui/figures.h"
#include "ui/qt/widget_units.h"
#include "ui/services.h"

namespace ui::qt {

// Qt's file dialog, the desktop's own where the platform offers one. It opens where the
// user last saved or opened, at first in the documents folder.
class QtFileChooser : public ui::FileChooser {
public:
    std::optional<std::string> saveFile(const ui::FileRequest& request) override;
    std::optional<std::string> openFile(const ui::FileRequest& request) override;

private:
    std::optional<std::string> ask(const ui::FileRequest& request, bool save);
    QString folder_;
};

class QtPictures : public ui::PictureOutput {
public:
    // Twips to logical pixels, as the windows draw.
    explicit QtPictures(double pixelsPerTwip = screenPixelsPerTwip()) : pixelsPerTwip_(pixelsPerTwip) {}
    // A PNG for the clipboard's image and the SVG beside it.
    void copy(const ui::Picture& picture) override;
    std::string save(const ui::Picture& picture, const std::string& path, ui::PictureFormat format) override;

    // The picture as the window shows it, with `ratio` device pixels to each of the window's
    // logical pixels.
    static QImage image(const ui::Picture& picture, double pixelsPerTwip, double ratio);
    // The picture as SVG, drawn as the window draws it, in the window's logical pixels: each
    // line, box, circle and point a vector shape, each text a <text> in its font.
    static QByteArray svg(const ui::Picture& picture, double pixelsPerTwip);
    // Device pixels per logical pixel of a picture written out: the screen's ratio, but at
    // least 2, so that a saved graph is sharper than a window at 1x.
    static double ratio();

private:
    double pixelsPerTwip_;
};

// Finishes the context menu of a control that offers a figure, once its entries are in: named and
// titled after the figure (the table's own name, else the graph's), and Ctrl+C beside the one
// entry the key runs on the control (the box's own Copy while text is selected in it, else the
// figure's copy), not beside two. `figureEntries` are the figure's; the others the box's edits.
void finishFigureMenu(QMenu& menu, const ui::Control& control, const std::vector<QAction*>& figureEntries);

}  // namespace ui::qt
