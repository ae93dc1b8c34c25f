// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Applying the model to the widgets: how each looks, its colours, borders, alignment and picture.
#include <QPlainTextEdit>

#include "ui/input.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/pictures.h"

namespace ui::qt {

namespace {

Qt::Alignment horizontal(ui::Alignment a)
{
    return a == ui::Alignment::Right ? Qt::AlignRight : a == ui::Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A fixed single border: a thin sunken line for labels, pictures and drawing areas; the
// style's own panel for the editing widgets.
int thinBorder(const ui::Control& c)
{
    return c.BorderStyle() != 0 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
}

int panelBorder(const ui::Control& c)
{
    return c.BorderStyle() != 0 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame;
}

bool setFrameStyle(QFrame& frame, int style)
{
    if (frame.frameStyle() == style)
        return false;
    frame.setFrameStyle(style);
    return true;
}

}  // namespace

void Binder::setColors(Item& item, std::initializer_list<std::pair<QPalette::ColorRole, ui::Color>> colors)
{
    // One new palette for all the roles: each setPalette goes through the widget's children
    // and its style again.
    std::optional<QPalette> p;
    for (const auto& [role, color] : colors) {
        const QColor q = toQColor(color);
        auto it = item.colors.find(role);
        if (it != item.colors.end() && it->second == q.rgb())
            continue;
        if (!p)
            p = item.widget->palette();
        const bool text = role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText;
        if (text) {
            // A disabled control keeps the style's grey text.
            p->setColor(QPalette::Active, role, q);
            p->setColor(QPalette::Inactive, role, q);
        } else {
            p->setColor(role, q);
        }
        item.colors[role] = q.rgb();
        ++updates_;
    }
    if (p)
        item.widget->setPalette(*p);
}

void Binder::applyColors(Item& item)
{
    ui::Control& c = *item.control;
    switch (c.kind()) {
    case ui::Kind::Label:
    case ui::Kind::OptionButton:
    case ui::Kind::Frame:
        setColors(item, {{QPalette::Window, c.BackColor()}, {QPalette::WindowText, c.ForeColor()}});
        break;
    case ui::Kind::Button: {
        auto* button = static_cast<PictureButton*>(item.widget);
        const QColor face = static_cast<ui::Button&>(c).graphical() ? toQColor(c.BackColor()) : QColor();
        write(button->faceColor(), face, [&] { button->setFaceColor(face); });
        setColors(item, {{QPalette::ButtonText, c.ForeColor()}});
        break;
    }
    case ui::Kind::TextBox:
    case ui::Kind::Grid:
        setColors(item, {{QPalette::Base, c.BackColor()}, {QPalette::Text, c.ForeColor()}});
        break;
    case ui::Kind::DrawingArea:
        setColors(item, {{QPalette::Window, c.BackColor()}});
        break;
    case ui::Kind::LineShape:
        applyGeometry(item);
        break;
    default:
        break;
    }
}

void Binder::applyPicture(Item& item)
{
    ui::Control& c = *item.control;
    std::string key;
    QSize size;
    // Drawn for the screen the window is on, so that it is as sharp there as the text.
    const qreal ratio = item.widget->devicePixelRatio();
    switch (c.kind()) {
    case ui::Kind::Button: {
        auto& button = static_cast<ui::Button&>(c);
        auto* widget = static_cast<PictureButton*>(item.widget);
        key = button.graphical() ? button.Picture() : std::string();
        // The room takes the caption's lines: laid out only for a picture to fit.
        if (!key.empty())
            size = widget->pictureRoom().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || (size == item.pictureSize && ratio == item.pictureRatio)))
            return;
        widget->setPicture(pictures_.pixmap(key, size, ratio));
        break;
    }
    case ui::Kind::Image: {
        auto& image = static_cast<ui::Image&>(c);
        // Drawn when first shown: of a stack of pictures that take turns, most wait long.
        if (!image.Visible())
            return;
        key = image.Picture();
        size = static_cast<QLabel*>(item.widget)->contentsRect().size().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || (size == item.pictureSize && ratio == item.pictureRatio)))
            return;
        static_cast<ImageWidget*>(item.widget)->setPicture(pictures_.pixmap(key, size, ratio));
        break;
    }
    case ui::Kind::DrawingArea: {
        auto& area = static_cast<ui::DrawingArea&>(c);
        key = area.Picture();
        size = static_cast<QFrame*>(item.widget)->contentsRect().size().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || (size == item.pictureSize && ratio == item.pictureRatio)))
            return;
        static_cast<DrawingWidget*>(item.widget)->setPicture(pictures_.pixmap(key, size, ratio));
        break;
    }
    default:
        return;
    }
    item.picture = key;
    item.pictureSize = size;
    item.pictureRatio = ratio;
    ++updates_;
}

void Binder::applyStyle(Item& item)
{
    ui::Control& c = *item.control;
    switch (c.kind()) {
    case ui::Kind::Label: {
        auto& model = static_cast<ui::Label&>(c);
        auto* label = static_cast<LabelWidget*>(item.widget);
        const Qt::Alignment align = horizontal(c.alignment()) | Qt::AlignTop;
        const int frame = thinBorder(c);
        if (label->alignment() != align || label->wraps() != model.WordWrap() ||
            label->autoFillBackground() == model.transparent() || label->frameStyle() != frame) {
            label->setAlignment(align);
            // Transparent: what lies behind shows through.
            label->setAutoFillBackground(!model.transparent());
            label->setFrameStyle(frame);
            label->setWraps(model.WordWrap());  // after the frame, which takes from the room
            ++updates_;
        }
        break;
    }
    case ui::Kind::TextBox: {
        auto& box = static_cast<ui::TextBox&>(c);
        if (auto* edit = qobject_cast<QLineEdit*>(item.widget)) {
            const Qt::Alignment align = horizontal(c.alignment()) | Qt::AlignVCenter;
            const bool framed = c.BorderStyle() != 0;
            if (edit->alignment() != align || edit->isReadOnly() != box.Locked() || edit->hasFrame() != framed) {
                edit->setAlignment(align);
                edit->setReadOnly(box.Locked());
                edit->setFrame(framed);
                // Without a frame its base colour covers every pixel: a new colour of the
                // window around it need not repaint it.
                edit->setAutoFillBackground(!framed);
                ++updates_;
            }
            // A locked box that takes a click (a note that opens a window) is pressed, not edited.
            if (auto* note = dynamic_cast<EditWidget*>(edit); note && static_cast<bool>(note->press) != (box.Locked() && c.onClick)) {
                ui::Control* cp = &c;
                ui::Form* form = &c.form();
                if (box.Locked() && c.onClick)
                    note->press = [this, cp, form] { forward(*form, [cp] { ui::input::click(*cp); }); };
                else
                    note->press = nullptr;
                applyName(item);
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget)) {
            if (edit->isReadOnly() != box.Locked()) {
                edit->setReadOnly(box.Locked());
                ++updates_;
            }
            if (setFrameStyle(*edit, panelBorder(c)))
                ++updates_;
        }
        break;
    }
    case ui::Kind::OptionButton: {
        auto* option = static_cast<OptionWidget*>(item.widget);
        const bool graphical = static_cast<ui::OptionButton&>(c).graphical();
        write(option->graphical(), graphical, [&] { option->setGraphical(graphical); });
        break;
    }
    case ui::Kind::Frame: {
        auto* frame = static_cast<FrameWidget*>(item.widget);
        if (frame->bordered() != (c.BorderStyle() != 0)) {
            frame->setBordered(c.BorderStyle() != 0);
            ++updates_;
        }
        break;
    }
    case ui::Kind::Grid:
        if (setFrameStyle(*static_cast<QTableView*>(item.widget), panelBorder(c)))
            ++updates_;
        break;
    case ui::Kind::Button:
        applyColors(item);  // graphical or not, the face differs
        break;
    case ui::Kind::DrawingArea: {
        if (setFrameStyle(*static_cast<DrawingWidget*>(item.widget), thinBorder(c)))
            ++updates_;
        break;
    }
    case ui::Kind::Image: {
        auto* image = static_cast<QLabel*>(item.widget);
        const bool stretch = static_cast<ui::Image&>(c).Stretch();
        if (image->hasScaledContents() != stretch) {
            image->setScaledContents(stretch);
            ++updates_;
        }
        if (setFrameStyle(*image, thinBorder(c)))
            ++updates_;
        static_cast<ImageWidget*>(image)->updateOpaque();
        break;
    }
    case ui::Kind::LineShape:
        applyGeometry(item);
        break;
    default:
        break;
    }
}

void Binder::redrawPictures(Window& w)
{
    applyForm(w);
    for (auto& item : w.items)
        if (item->widget && item->control->kind() != ui::Kind::Timer)
            applyPicture(*item);
}

}  // namespace ui::qt
