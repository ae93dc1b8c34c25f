// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts shown whole by the window layer, on real widgets under Qt's offscreen platform: a
// label that sizes itself grows to its caption, a label that keeps its end in view shows the
// end, and a text cut short reads whole in the tool tip and to assistive tools.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>

#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

using namespace ui;

namespace {

const QChar Ellipsis(0x2026);

class SizingForm : public Form {
public:
    explicit SizingForm(Desktop& d) : Form(d, "frmSizing")
    {
        setClientSize(4800, 3600);
        for (Label* l : {&lblAuto, &lblFixed, &lblEdge, &lblShort, &lblEnd}) {
            l->setFont(Font{"Arial", 12, true});
            l->setBorderStyle(1);
            l->setAlignment(Alignment::Right);
        }
        for (Label* l : {&lblAuto, &lblEdge, &lblShort})
            l->setAutoSize(true);
        lblEdge.setToolTipText(" The total ");
        lblEnd.setAlignment(Alignment::Left);
        lblEnd.setKeepsEndInView(true);
        txtBox.setFont(Font{"Arial", 12, true});
        txtBox.setToolTipText(" Type an amount ");
    }
    Label lblAuto{*this, "lblAuto", {120, 120, 600, 375}};
    Label lblFixed{*this, "lblFixed", {120, 600, 600, 375}};
    Label lblEdge{*this, "lblEdge", {3600, 1080, 600, 375}};
    Label lblShort{*this, "lblShort", {120, 1560, 1800, 375}};
    Label lblEnd{*this, "lblEnd", {120, 2040, 2400, 600}};
    TextBox txtBox{*this, "txtBox", {120, 2880, 900, 420}};
};

class WholeText : public testsupport::QtWindowTest {
protected:
    void SetUp() override
    {
        f = &d.open<SizingForm>("frmSizing");
        binder.sync();
    }

    qt::LabelWidget* label(const Control& c) const { return dynamic_cast<qt::LabelWidget*>(binder.widget(c)); }

    SizingForm* f = nullptr;
};

}  // namespace

// A label that sizes itself widens to its caption from its left edge, never narrower than
// designed nor past its window; one that does not keeps its width.
TEST_F(WholeText, ALabelThatSizesItselfGrowsToItsCaption)
{
    struct Case {
        Label& control;
        const char* caption;
        bool grows;  // else it keeps its design width
    };
    const Case cases[] = {{f->lblAuto, "1,199,999,999,999,880.", true},
                          {f->lblFixed, "1,199,999,999,999,880.", false},
                          {f->lblShort, "12.", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.name());
        c.control.setCaption(c.caption);
        binder.sync();
        qt::LabelWidget* shown = label(c.control);
        ASSERT_NE(shown, nullptr);
        const QRect design = binder.twips().rect(c.control.rect());
        EXPECT_EQ(shown->pos(), design.topLeft());
        if (!c.grows) {
            EXPECT_EQ(shown->size(), design.size());
            continue;
        }
        EXPECT_GT(shown->width(), design.width());
        // Whole in its design type, inside the frame and the indentation.
        EXPECT_EQ(shown->text(), shown->caption());
        EXPECT_EQ(shown->font(), shown->designFont());
        const int wide = QFontMetrics(shown->designFont(), shown).horizontalAdvance(shown->caption());
        EXPECT_LE(wide, shown->contentsRect().width() - 2 * shown->margin() - std::max(shown->indent(), 0));
        EXPECT_TRUE(textsFit(*f));
    }
    // Back to a short caption: the label keeps no more than it needs, and its design width.
    f->lblAuto.setCaption("1.");
    binder.sync();
    EXPECT_EQ(label(f->lblAuto)->width(), binder.twips().rect(f->lblAuto.rect()).width());
}

// Growing stops at the window's edge: the figure then shows cut short and reads whole in the
// tool tip, before the label's own, and in what assistive tools hear.
TEST_F(WholeText, AFigureCutAtTheWindowsEdgeReadsWholeInItsTip)
{
    const std::string figure = "79,228,162,514,264,337,593,543,950,335.";
    f->lblEdge.setCaption(figure);
    binder.sync();
    qt::LabelWidget* shown = label(f->lblEdge);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry().right(), binder.window(*f)->width() - 1);
    EXPECT_TRUE(shown->text().contains(Ellipsis)) << shown->text().toStdString();
    EXPECT_TRUE(testsupport::seenWhole(shown));
    EXPECT_EQ(shown->toolTip().toStdString(), figure + "\n The total ");
    // Shown whole again, the tip is the label's own.
    f->lblEdge.setCaption("5.");
    binder.sync();
    EXPECT_EQ(shown->toolTip().toStdString(), " The total ");
}

// A box's text too wide for it while the user is elsewhere: cut short, whole in the tool tip
// and as the box's value; while he edits it, it is his own text, and the tip the box's.
TEST_F(WholeText, ABoxShowingItsTextCutCarriesItWhole)
{
    const std::string figure = "3,999,999,999,999,999,999,999.";
    f->txtBox.setText(figure);
    binder.sync();
    auto* box = dynamic_cast<qt::EditWidget*>(binder.widget(f->txtBox));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->shownText(), box->text());
    EXPECT_TRUE(testsupport::seenWhole(box));
    EXPECT_EQ(box->toolTip().toStdString(), figure + "\n Type an amount ");
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Value).toStdString(), figure);
    // The value carries it: the description stays the box's own tip.
    EXPECT_EQ(heard->text(QAccessible::Description), QStringLiteral("Type an amount"));
    ASSERT_TRUE(activated(*f));
    testsupport::clickAt(box);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->shownText(), box->text());
    EXPECT_EQ(box->toolTip(), QStringLiteral(" Type an amount "));
}

// Too long for the label even in the smallest readable type: an ellipsis and the end, in
// whole words; the beginning reads in the tool tip.
TEST_F(WholeText, ALabelThatKeepsItsEndInViewShowsTheEnd)
{
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += " " + std::to_string(i) + " +";
    f->lblEnd.setCaption(text);
    binder.sync();
    qt::LabelWidget* shown = label(f->lblEnd);
    ASSERT_NE(shown, nullptr);
    const QString whole = QString::fromStdString(text);
    ASSERT_TRUE(shown->text().startsWith(Ellipsis)) << shown->text().toStdString();
    EXPECT_TRUE(whole.endsWith(shown->text().mid(1)));
    EXPECT_TRUE(whole.contains(QLatin1Char(' ') + shown->text().mid(1))) << "starts inside a word";
    EXPECT_TRUE(testsupport::carriesWhole(shown, whole));
    EXPECT_TRUE(textsFit(*f));  // its lines inside the label
    // The same text in a label that keeps its start shows its first lines instead.
    f->lblEnd.setKeepsEndInView(false);
    binder.sync();
    EXPECT_TRUE(whole.startsWith(shown->text())) << shown->text().toStdString();
}
