// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget for each kind of control, wired to forward the user's clicks, edits and
// scrolls to the model.
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/figures.h"
#include "ui/input.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/services.h"

namespace ui::qt {

QWidget* Binder::makeWidget(Window&, Item& item, QWidget* parent)
{
    ui::Control& c = *item.control;
    ui::Control* cp = &c;
    ui::Form* form = &c.form();
    const Qt::FocusPolicy focus = c.TabStop() ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* widget = nullptr;
    switch (c.kind()) {
    case ui::Kind::Button: {
        auto* button = new PictureButton(parent);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, cp, form] {
            forward(*form, [cp] { ui::input::click(*cp); });
        });
        widget = button;
        break;
    }
    case ui::Kind::Label:
        widget = new LabelWidget(parent);
        break;
    case ui::Kind::TextBox: {
        auto* box = static_cast<ui::TextBox*>(&c);
        item.multiLine = box->MultiLine();
        if (item.multiLine) {
            auto* edit = new QPlainTextEdit(parent);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, box] { textEdited(*box); });
            widget = edit;
        } else {
            auto* edit = new EditWidget(parent);
            connect(edit, &QLineEdit::textEdited, this, [this, box] { textEdited(*box); });
            // A box pastes through the desktop's clipboard service, with its Paste key's bound.
            // Where the box takes values for its table, several go there: the clipboard is
            // read once, as a frozen owner holds each read up.
            new PasteFilter(edit, [this, box](QClipboard::Mode mode, qsizetype room) {
                const auto offer = box->offer();
                const bool takesValues = offer && offer->paste && mode == QClipboard::Clipboard;
                const auto kept = [&](const QString& text) {
                    if (takesValues && ui::holdsSeveralValues(text.toStdString(), desktop_.decimal())) {
                        forward(box->form(), [box, values = text.toStdString()] { ui::pasteValues(*box, values); });
                        return QString();
                    }
                    return text.left(room);
                };
                if (const auto* bounded = dynamic_cast<const QtClipboard*>(&desktop_.clipboard())) {
                    if (std::optional<QString> pasted = bounded->answer(mode, takesValues ? -1 : room))
                        return kept(*pasted);
                    forward(box->form(), [box] { ui::input::pasteUnanswered(*box); });
                    return QString();
                }
                return mode == QClipboard::Clipboard ? kept(qs(desktop_.clipboard().GetText())) : QString();
            });
            widget = edit;
        }
        break;
    }
    case ui::Kind::OptionButton: {
        auto* option = new OptionWidget(parent);
        // The model keeps one option of a container chosen; Qt's own grouping would fight it.
        option->setAutoExclusive(false);
        option->setAutoFillBackground(true);
        connect(option, &QRadioButton::clicked, this, [this, cp, form] {
            forward(*form, [cp] { ui::input::click(*cp); });
            reconcile(*cp);
        });
        widget = option;
        break;
    }
    case ui::Kind::Frame:
        widget = new FrameWidget(parent);
        break;
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar: {
        auto* bar = new ScrollBarWidget(c.kind() == ui::Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
        // A dragged thumb changes the value once, where it is let go.
        bar->setTracking(false);
        // The style covers every pixel of a bar: a new colour of the window around it need
        // not repaint it.
        bar->setAutoFillBackground(true);
        auto* model = static_cast<ui::ScrollBar*>(&c);
        connect(bar, &QScrollBar::valueChanged, this, [this, model, form](int position) {
            if (applying_)
                return;
            forward(*form, [model, position] { ui::input::scroll(*model, toModelScroll(*model, position)); });
            reconcile(*model);
        });
        widget = bar;
        break;
    }
    case ui::Kind::Image: {
        auto* image = new ImageWidget(parent);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setMouseTracking(true);
        if (c.onClick)
            image->press = [this, cp, form] { forward(*form, [cp] { ui::input::click(*cp); }); };
        // Pictures alone on a frame (the slide rule's) are drawn by the frame, unless one takes
        // a click, and with it the keyboard focus, which only a widget shown can have.
        const auto& mates = c.parent().children();
        if (auto* frame = dynamic_cast<FrameWidget*>(parent);
            frame && std::all_of(mates.begin(), mates.end(), [](const ui::Control* m) {
                return m->kind() == ui::Kind::Image && !m->focusable();
            }))
            frame->stage(image);
        widget = image;
        break;
    }
    case ui::Kind::LineShape:
        widget = new LineWidget(parent);
        break;
    case ui::Kind::DrawingArea:
        widget = new DrawingWidget(parent, static_cast<ui::DrawingArea&>(c), twips_.pixelsPerTwip());
        break;
    case ui::Kind::Grid: {
        auto* grid = static_cast<ui::Grid*>(&c);
        auto* view = new GridView(parent);
        item.grid = new GridModel(*grid, view);
        view->setModel(item.grid);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->verticalHeader()->setMinimumSectionSize(0);
        view->horizontalHeader()->setDefaultSectionSize(twips_.px(960));
        view->verticalHeader()->setDefaultSectionSize(twips_.px(240));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setTabKeyNavigation(false);
        connect(view, &QTableView::clicked, this, [this, grid, form](const QModelIndex& index) {
            forward(*form, [grid, index] { ui::input::clickCell(*grid, index.row(), index.column()); });
            reconcile(*grid);
        });
        connect(view, &QTableView::doubleClicked, this, [this, grid, form](const QModelIndex&) {
            forward(*form, [grid] { ui::input::doubleClick(*grid); });
        });
        widget = view;
        break;
    }
    case ui::Kind::Ole: {
        auto* area = new ClickArea(parent);
        area->press = [this, cp, form] { forward(*form, [cp] { ui::input::click(*cp); }); };
        widget = area;
        break;
    }
    case ui::Kind::Timer:
        break;
    }
    if (!widget)
        return nullptr;
    widget->setFocusPolicy(c.focusable() ? focus : Qt::NoFocus);
    QString name = qs(c.name());
    if (c.index() >= 0)
        name += QLatin1Char('_') + QString::number(c.index());
    widget->setObjectName(name);
    return widget;
}

}  // namespace ui::qt
