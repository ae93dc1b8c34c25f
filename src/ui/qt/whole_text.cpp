// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/whole_text.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "ui/controls.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

// The control's own tool tip, kept on its widget apart from what the widget adds to it.
constexpr const char* OwnToolTip = "vantorelOwnToolTip";

const QChar Ellipsis(0x2026);

// Its left edge kept, wide and high enough for every line of its caption in its design type,
// never narrower or lower than designed, nor wider than its container leaves room for.
bool growToCaption(LabelWidget& label, const QRect& design)
{
    const QFontMetrics metrics(label.designFont(), &label);
    const QStringList lines = QString(label.caption()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    int wide = 0;
    for (const QString& line : lines)
        wide = std::max(wide, metrics.horizontalAdvance(line));
    const int edges = 2 * (label.frameWidth() + label.margin());
    // A framed label stands its text in by up to half an x (LabelWidget::fit).
    const int indentation = label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    int width = wide + indentation + edges;
    const int height = static_cast<int>(lines.size() - 1) * metrics.lineSpacing() + metrics.height() + edges;
    if (const QWidget* container = label.parentWidget())
        width = std::min(width, container->width() - design.left());
    const QRect wanted(design.topLeft(), QSize(std::max(design.width(), width), std::max(design.height(), height)));
    if (label.geometry() == wanted)
        return false;
    label.setGeometry(wanted);
    return true;
}

// What a listener hears the widget called, or its value, already holds the text whole.
bool heardWhole(const QWidget& widget, const QString& whole)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget); edit && edit->text() == whole)
        return true;
    return widget.accessibleName().simplified().contains(whole.simplified());
}

}  // namespace

QString cutText(const QWidget& widget)
{
    if (auto* label = dynamic_cast<const LabelWidget*>(&widget)) {
        // Whole lines left out (a label sized for its first line) are no cut figure.
        if (label->text() != label->caption() && label->text().contains(Ellipsis))
            return label->caption();
    } else if (auto* edit = dynamic_cast<const EditWidget*>(&widget)) {
        if (edit->shownText() != edit->text())
            return edit->text();
    } else if (auto* button = dynamic_cast<const PictureButton*>(&widget); button && readsAsNumber(button->text())) {
        // Other captions wrap; a number is one line, fitted.
        if (button->captionLines().front() != button->text())
            return button->text();
    }
    return {};
}

bool showWholeText(QWidget& widget)
{
    const QString own = widget.property(OwnToolTip).toString();
    const QString whole = cutText(widget);
    QString tip = own, description = own.trimmed();
    if (!whole.isEmpty()) {
        tip = own.trimmed().isEmpty() ? whole : whole + QLatin1Char('\n') + own;
        if (!heardWhole(widget, whole))
            description = own.trimmed().isEmpty() ? whole : whole + QLatin1Char('\n') + own.trimmed();
    }
    bool changed = false;
    if (widget.toolTip() != tip) {
        widget.setToolTip(tip);
        changed = true;
    }
    if (widget.accessibleDescription() != description) {
        widget.setAccessibleDescription(description);
        changed = true;
    }
    return changed;
}

bool applyWholeText(QWidget& widget, const ui::Control& control, const Twips& twips)
{
    bool changed = false;
    if (auto* label = dynamic_cast<LabelWidget*>(&widget)) {
        const auto& model = static_cast<const ui::Label&>(control);
        if (label->keepsEnd() != model.keepsEndInView()) {
            label->setKeepsEnd(model.keepsEndInView());
            changed = true;
        }
        if (model.AutoSize() && growToCaption(*label, twips.rect(control.rect())))
            changed = true;
    }
    const QString own = QString::fromStdString(control.ToolTipText());
    if (widget.property(OwnToolTip).toString() != own)
        widget.setProperty(OwnToolTip, own);
    return showWholeText(widget) || changed;
}

}  // namespace ui::qt
