// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A control hidden as its window opens gets its widget only when it first shows, and that
// widget is the one it would have had from the start: where it stands, its place among its
// siblings front to back, its place in the tab chain, the name and role assistive tools give
// it, and what Tab does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "support/qt_window.h"
#include "ui/form.h"

using namespace ui;

namespace {

// A panel (a frame and what it holds), a lone button and a label, all hidden at open unless
// `shownAtOpen`; "Show" shows them. The panel's box comes first in tab order and is named by
// the panel's label; the hidden label names a box that shows from the start; the panel lies in
// front of a button declared after it, and the lone button behind the one declared before it.
class PanelForm : public Form {
public:
    PanelForm(Desktop& d, const char* name, bool shownAtOpen) : Form(d, name)
    {
        setClientSize(7200, 4200);
        for (Control* c : std::initializer_list<Control*>{&fraPanel, &cmdAlone, &lblNote})
            c->setVisible(shownAtOpen);
        fraPanel.ZOrder(0);
        cmdAlone.ZOrder(1);
        int tab = 0;
        for (Control* c : std::initializer_list<Control*>{&txtRate, &cmdShow, &cmdBehind, &optHigh, &txtNote, &cmdAlone,
                                                          &optLow, &cmdFirst})
            c->setTabIndex(tab++);
        cmdShow.onClick = [this] {
            for (Control* c : std::initializer_list<Control*>{&fraPanel, &cmdAlone, &lblNote})
                c->setVisible(true);
        };
    }

    Button cmdFirst{*this, "cmdFirst", {120, 120, 1500, 375}, "First"};
    Frame fraPanel{*this, "fraPanel", {120, 600, 3600, 1500}, "Panel"};
    Label lblRate{fraPanel, "lblRate", {120, 300, 900, 285}, "Rate:"};
    TextBox txtRate{fraPanel, "txtRate", {1080, 300, 1200, 315}};
    OptionButton optHigh{fraPanel, "optHigh", {120, 900, 1200, 255}, "High"};
    OptionButton optLow{fraPanel, "optLow", {1560, 900, 1200, 255}, "Low"};
    Button cmdBehind{*this, "cmdBehind", {2400, 1500, 1800, 375}, "Behind"};
    Button cmdAlone{*this, "cmdAlone", {1200, 240, 1500, 375}, "Alone"};
    Label lblNote{*this, "lblNote", {120, 2400, 900, 285}, "Note:"};
    TextBox txtNote{*this, "txtNote", {1080, 2400, 1800, 315}};
    Button cmdShow{*this, "cmdShow", {120, 3000, 1500, 375}, "Show"};
};

class ShownLater : public testsupport::QtWindowTest {
protected:
    PanelForm& open(const char* name, bool shownAtOpen)
    {
        d.desktop.registerForm(name, [name, shownAtOpen](Desktop& desk) {
            return std::make_unique<PanelForm>(desk, name, shownAtOpen);
        });
        d.desktop.show(name);
        binder.sync();
        return *d.desktop.form<PanelForm>(name);
    }

    // Everything about each widget that does not depend on when it was made, by control.
    std::map<std::string, std::string> looks(const Form& form)
    {
        std::map<std::string, const Control*> byWidget;
        for (const Control* c : form.controls())
            if (QWidget* w = binder.widget(*c))
                byWidget[w->objectName().toStdString()] = c;
        std::map<std::string, std::string> seen;
        for (const Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (!w) {
                seen[testsupport::label(*c)] = "no widget";
                continue;
            }
            const QRect r = w->geometry();
            std::string look = std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                               "x" + std::to_string(r.height()) + (w->isVisibleTo(w->window()) ? " shown" : " hidden");
            look += " named '" + w->accessibleName().toStdString() + "'";
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w))
                look += " role " + std::to_string(a->role());
            // Its siblings, bottom to top.
            look += " among";
            for (QObject* o : w->parentWidget()->children())
                if (auto it = byWidget.find(o->objectName().toStdString());
                    it != byWidget.end() && binder.widget(*it->second) == o)
                    look += " " + testsupport::label(*it->second);
            seen[testsupport::label(*c)] = look;
        }
        // Qt's tab chain through the widgets that take the focus by Tab.
        std::string chain;
        QWidget* window = binder.window(form);
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
            if (auto it = byWidget.find(w->objectName().toStdString());
                it != byWidget.end() && binder.widget(*it->second) == w && (w->focusPolicy() & Qt::TabFocus))
                chain += " " + testsupport::label(*it->second);
        seen["(tab chain)"] = chain;
        return seen;
    }

    // Tab pressed round the window from its first button.
    std::vector<std::string> tabs(PanelForm& form)
    {
        form.cmdFirst.SetFocus();
        std::vector<std::string> labels;
        for (const Control* c : tabWalk(form))
            labels.push_back(c ? testsupport::label(*c) : "nothing");
        return labels;
    }
};

TEST_F(ShownLater, AHiddenControlGetsItsWidgetWhenItFirstShows)
{
    PanelForm& form = open("frmLater", false);
    for (const Control* c : std::initializer_list<const Control*>{&form.fraPanel, &form.lblRate, &form.txtRate,
                                                                  &form.optHigh, &form.cmdAlone, &form.lblNote})
        EXPECT_EQ(binder.widget(*c), nullptr) << testsupport::label(*c);
    ASSERT_NE(binder.widget(form.txtNote), nullptr);
    // Named as it was at open: by the label that has no widget yet.
    EXPECT_EQ(binder.widget(form.txtNote)->accessibleName(), "Note:");

    d.click(form.cmdShow);
    binder.sync();
    for (const Control* c : form.controls()) {
        ASSERT_NE(binder.widget(*c), nullptr) << testsupport::label(*c);
        EXPECT_TRUE(binder.widget(*c)->isVisible()) << testsupport::label(*c);
    }
}

TEST_F(ShownLater, AWidgetMadeLaterIsTheOneMadeAtOpen)
{
    PanelForm& atOpen = open("frmAtOpen", true);
    const std::map<std::string, std::string> wanted = looks(atOpen);
    const std::vector<std::string> wantedTabs = tabs(atOpen);
    EXPECT_EQ(wantedTabs.front(), "txtRate");  // the panel's box leads, a later one's the first to be made
    d.closeBox(atOpen);
    binder.sync();

    PanelForm& later = open("frmLater", false);
    d.click(later.cmdShow);
    binder.sync();
    EXPECT_EQ(looks(later), wanted);
    EXPECT_EQ(tabs(later), wantedTabs);
}

}  // namespace
