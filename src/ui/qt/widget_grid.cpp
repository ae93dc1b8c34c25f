// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <map>

#include "numeric/text.h"
#include "ui/controls.h"
#include "ui/qt/widget_focus.h"
#include "ui/qt/widget_text.h"
#include "ui/qt/widget_units.h"

namespace ui::qt {

namespace {

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->rect.isEmpty() || option->text.isEmpty())
            return;
        const QWidget* view = option->widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QSize room = option->rect.size() - QSize(2 * margin, 0);
        if (figureFits(option->text, option->font, room, view)) {
            // What fitCell answers for it, without laying it out.
            option->fontMetrics = QFontMetrics(option->font);
            return;
        }
        const CellText shown = fitCell(option->text, option->font, room, view);
        option->font = shown.font;
        option->fontMetrics = QFontMetrics(shown.font);
        option->text = shown.text;
        if (!shown.wrap)
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    bool figureFits(const QString& text, const QFont& font, QSize room, const QWidget* view) const
    {
        if (!FigureFit::isFigure(text))
            return false;
        auto it = fits_.find(font.key());
        if (it == fits_.end())
            it = fits_.try_emplace(font.key(), font, view).first;
        return it->second.fits(text, room);
    }
    mutable std::map<QString, FigureFit> fits_;  // by QFont::key()
};

}  // namespace

FigureWidths& GridView::figureWidths(const QFont& font) const
{
    auto it = figures_.find(font.key());
    if (it == figures_.end())
        it = figures_.try_emplace(font.key(), font, this).first;
    return it->second;
}

int GridView::numbersWidth(int column) const
{
    const QAbstractItemModel* cells = model();
    if (!cells)
        return 0;
    int widest = 0;
    FigureWidths& plain = figureWidths(font());
    const auto* grid = dynamic_cast<const GridModel*>(cells);
    for (int row = 0; row < cells->rowCount(); ++row) {
        const QModelIndex at = cells->index(row, column);
        // A grid's own texts are read as they stand, not converted twice.
        if (grid && !numeric::IsNumeric(grid->text(row, column)))
            continue;
        const QString text = at.data().toString();
        if (!grid && !readsAsNumber(text))
            continue;
        const QVariant cellFont = at.data(Qt::FontRole);
        widest = std::max(widest, (cellFont.isValid() ? figureWidths(cellFont.value<QFont>()) : plain).width(text));
    }
    if (widest == 0)
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return widest + 2 * margin + (showGrid() ? 1 : 0);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    drawFocusFrame(painter, *this, visualRect(currentIndex()));
}

// The view has a current cell only while it has the focus: Qt tells assistive tools that the
// current cell has the focus, and moves theirs to each new one, so a grid its window fills
// through Row and Col would take it from the control that has it. The grid's own current cell
// is the model's.
void GridView::focusInEvent(QFocusEvent* event)
{
    if (auto* grid = dynamic_cast<GridModel*>(model()); grid && selectionModel()) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(grid->current(), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    QTableView::focusInEvent(event);
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (selectionModel())
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

// ---- GridModel ----

GridModel::GridModel(const ui::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    rows_ = grid.Rows();
    cols_ = grid.Cols();
}

QModelIndex GridModel::current() const
{
    return index(grid_.Row(), grid_.Col());
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

bool GridModel::fixed(int row, int col) const
{
    return row < grid_.FixedRows() || col < grid_.FixedCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), col = index.column();
    // Out of the grid's present shape, cell() answers an empty cell.
    const ui::Grid::Cell& cell = grid_.cell(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cell.text);
    case Qt::BackgroundRole:
        return toQColor(cell.backColor.value_or(fixed(row, col) ? grid_.BackColorFixed : grid_.BackColor()));
    case Qt::ForegroundRole:
        return toQColor(grid_.ForeColor());
    case Qt::TextAlignmentRole: {
        const ui::Alignment a = cell.alignment.value_or(grid_.alignment());
        const Qt::Alignment h = a == ui::Alignment::Right    ? Qt::AlignRight
                                : a == ui::Alignment::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
        return static_cast<int>(h | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (cell.fontSize && std::isfinite(*cell.fontSize) && *cell.fontSize > 0) {
            ui::Font f = grid_.font();
            f.Size = *cell.fontSize;
            return toScreenFont(f);
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return fixed(index.row(), index.column()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool across = orientation == Qt::Horizontal;
    if (section < 0 || section >= (across ? cols_ : rows_))
        return {};
    QStringList parts;
    for (int k = 0; k < (across ? fixedRows() : fixedCols()); ++k) {
        const QString text =
            QString::fromStdString((across ? grid_.cell(k, section) : grid_.cell(section, k)).text).simplified();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

void GridModel::refresh()
{
    if (grid_.Rows() != rows_ || grid_.Cols() != cols_) {
        beginResetModel();
        rows_ = grid_.Rows();
        cols_ = grid_.Cols();
        endResetModel();
        return;
    }
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

const std::string& GridModel::text(int row, int col) const
{
    return grid_.cell(row, col).text;
}

int GridModel::fixedRows() const
{
    return std::clamp(grid_.FixedRows(), 0, rows_);
}

int GridModel::fixedCols() const
{
    return std::clamp(grid_.FixedCols(), 0, cols_);
}

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new CellDelegate(this));
    top_ = makeFrozen();
    left_ = makeFrozen();
    corner_ = makeFrozen();
    // Each copy follows the view's own scrolling along its edge.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (QTableView* v : {top_, left_, corner_})
            v->setColumnWidth(col, size);
        layoutFrozen();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* v : {top_, left_, corner_})
            v->setRowHeight(row, size);
        layoutFrozen();
    });
}

QTableView* GridView::makeFrozen()
{
    auto* v = new QTableView(this);
    v->setItemDelegate(new CellDelegate(v));
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on a fixed cell is the grid's click.
    connect(v, &QTableView::clicked, this, &QTableView::clicked);
    connect(v, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
    v->hide();
    return v;
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    for (QTableView* v : {top_, left_, corner_}) {
        v->setModel(model);
        v->setShowGrid(showGrid());
    }
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { layoutFrozen(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { layoutFrozen(); });
    }
    layoutFrozen();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutFrozen();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void GridView::layoutFrozen()
{
    auto* grid = dynamic_cast<GridModel*>(model());
    const int rows = grid ? grid->fixedRows() : 0, cols = grid ? grid->fixedCols() : 0;
    int height = 0, width = 0;
    for (int r = 0; r < rows; ++r)
        height += rowHeight(r);
    for (int c = 0; c < cols; ++c)
        width += columnWidth(c);
    const QRect area = viewport()->geometry();
    height = std::min(height, area.height());
    width = std::min(width, area.width());
    const auto place = [](QTableView* v, bool shown, QRect r) {
        v->setGeometry(r);
        v->setVisible(shown && !r.isEmpty());
    };
    place(top_, rows > 0, {area.left(), area.top(), area.width(), height});
    place(left_, cols > 0, {area.left(), area.top(), width, area.height()});
    place(corner_, rows > 0 && cols > 0, {area.left(), area.top(), width, height});
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    top_->raise();
    left_->raise();
    corner_->raise();
}

}  // namespace ui::qt
