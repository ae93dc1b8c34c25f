// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <map>
#include <string>

#include "ui/qt/widget_cell_fit.h"

namespace ui {
class Grid;
}

namespace ui::qt {

// A grid's cells for a QTableView, read from the model on demand. The shape is cached, so
// that the view sees it change only through refresh().
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(const ui::Grid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A column's heading is the text of its fixed rows, a row's that of its fixed columns:
    // what assistive tools read as the cell's headers.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Takes the grid's new shape or content.
    void refresh();
    // A cell's text as the grid holds it.
    const std::string& text(int row, int col) const;
    // The grid's current cell (Row, Col); invalid outside the present shape.
    QModelIndex current() const;
    // The fixed rows and columns within the present shape.
    int fixedRows() const;
    int fixedCols() const;

private:
    bool fixed(int row, int col) const;
    const ui::Grid& grid_;
    int rows_ = 0, cols_ = 0;
};

// A grid's view: its cells show their texts as fitCell says; while it has the keyboard focus
// its current cell is framed. Its fixed rows and columns stay in view while its cells scroll:
// each is a copy of the view laid over its edge (and one over the corner) that scrolls only
// along it.
class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent);
    void setModel(QAbstractItemModel* model) override;
    // The width a column needs on screen for every number in it to show whole in its own
    // type; 0 when it holds no number.
    int numbersWidth(int column) const;
    // The views over the fixed rows, the fixed columns and their corner; hidden when there are none.
    QTableView* fixedRowsView() const { return top_; }
    QTableView* fixedColsView() const { return left_; }
    // No search by typed letters: the current cell is the model's, moved by its keys alone, so
    // that the cell framed and announced is the one Enter and Space choose.
    void keyboardSearch(const QString&) override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QTableView* makeFrozen();
    void layoutFrozen();
    FigureWidths& figureWidths(const QFont& font) const;
    mutable std::map<QString, FigureWidths> figures_;  // by QFont::key()
    QTableView* top_;
    QTableView* left_;
    QTableView* corner_;
};

}  // namespace ui::qt
