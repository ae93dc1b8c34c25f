// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which label names which control, and the names and descriptions given to assistive tools
// (the rules themselves are in accessible.cpp).
#include "ui/qt/accessible.h"
#include "ui/qt/binder_internal.h"
#include "ui/qt/pictures.h"

namespace ui::qt {

void Binder::findNamers(Window& w)
{
    // A label names the box, bar, grid or empty label just to its right or just below it, in
    // its own container; a label showing a number is a value, not a name. A hidden label
    // names as well, its widget made or not.
    std::vector<const ui::Label*> labels;
    for (const ui::Control* c : w.form->controls())
        if (c->kind() == ui::Kind::Label && !c->Caption().empty() && !readsAsNumber(qs(c->Caption())))
            labels.push_back(static_cast<const ui::Label*>(c));
    for (auto& item : w.items)
        item->namer = takesPartInNames(*item->control)
                          ? readingLabel(*item->control, labels, &item->namerThroughBox)
                          : nullptr;
}

void Binder::renameFromWaiting(Window& w, const ui::Control& c, uint32_t bits)
{
    if (bits & dirty::Geometry && takesPartInNames(c)) {
        findNamers(w);
        for (auto& item : w.items)
            applyName(*item);
    } else if (c.kind() == ui::Kind::Label && bits & dirty::Caption) {
        for (auto& item : w.items)
            if (item->namer == &c)
                applyName(*item);
    }
}

// Its caption, else the label that names it, else its tool tip, which also describes it;
// never its internal name, which means nothing to a listener (and stays the widget's objectName).
void Binder::applyName(Item& item)
{
    if (!item.widget)
        return;
    const ui::Control& c = *item.control;
    // A button shows its picture only when graphical.
    std::string picture;
    if (c.kind() == ui::Kind::Button && static_cast<const ui::Button&>(c).graphical())
        picture = static_cast<const ui::Button&>(c).Picture();
    else if (c.kind() == ui::Kind::Image)
        picture = static_cast<const ui::Image&>(c).Picture();
    const QString name = accessibleNameOf(c, item.namer, item.namerThroughBox, pictures_.words(picture));
    if (item.widget->accessibleName() != name) {
        item.widget->setAccessibleName(name);
        ++updates_;
    }
}

}  // namespace ui::qt
