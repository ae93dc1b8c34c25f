// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's windows on real widgets under Qt's offscreen platform, looked at as a user
// does: where a click lands, whether a number is seen whole, whether a text fits its label,
// what colour a button shows and what a screen reader announces.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QScrollBar>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/artwork.h"
#include "app/windows.h"
#include "calc/window/kavocalc.h"
#include "finance/annuity.h"
#include "finance/loan.h"
#include "numeric/text.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "support/artifacts.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "support/engine_access.h"

using calc::KavoCalc;
using finance::frmAnnuity;
using finance::frmLoan;
using shell::frmAbout;
using shell::frmMain;

namespace {

class Screen : public testsupport::ProgramWindowsTest {
protected:
    template <class W = QWidget>
    W* widget(const ui::Control& c) const
    {
        return dynamic_cast<W*>(binder.widget(c));
    }

    // A key clicked as the user clicks it: the widget's click, through the binder.
    void press(ui::Control& key)
    {
        auto* button = widget<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.name();
        button->click();
    }

    QImage look(const ui::Form& form, const std::string& file) const { return picture(form, file); }
};

// ---- a click anywhere on a key's face ----

TEST_F(Screen, AClickOnTheCountOverTheOpenKeyPressesTheKey)
{
    auto& k = show<KavoCalc>();
    QWidget* window = binder.window(k);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* count = widget<QLineEdit>(k.txtKwal);
    QWidget* key = widget(k.cmdOpenP);
    ASSERT_TRUE(count && key);
    ASSERT_FALSE(count->isEnabled());
    const QPoint onCount = count->mapTo(window, count->rect().center());
    const QPoint onLeftHalf = key->mapTo(window, QPoint(key->width() / 4, key->height() / 2));
    // Through the platform's own path: the window finds the widget under the pointer.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onCount);
    EXPECT_EQ(calctest::state(k.engine).ParenLevel, 1);
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onLeftHalf);
    EXPECT_EQ(calctest::state(k.engine).ParenLevel, 2);
    EXPECT_EQ(count->text(), QStringLiteral("2"));
}

// ---- numbers seen whole ----

using testsupport::seenWhole;

TEST_F(Screen, TheCalculatorDisplayShowsTheLongestNumbersWhole)
{
    auto& k = show<KavoCalc>();
    struct Case {
        const char* name;
        std::function<void()> keys;
        const char* shown;  // nullptr: whatever the calculator makes of them
    };
    const auto digits = [&](int count, bool nines) {
        for (int i = 0; i < count; ++i)
            press(k.Number[nines ? 9 : (i + 1) % 10]);
    };
    const Case cases[] = {
        {"nines", [&] { digits(24, true); }, nullptr},
        {"point", [&] {
             press(k.cmdDeci);
             digits(20, false);
         }, nullptr},
        {"negative-tiny", [&] {
             press(k.Number[1]);
             press(k.Sign);
             press(k.Operator[4]);  // "/"
             press(k.Number[7]);
             press(k.cmdExp);
             digits(0, false);
             press(k.Number[9]);
             press(k.Number[9]);
             press(k.Operator[2]);  // "="
         }, "-1.42857142857143E-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(k.Cancel);
        c.keys();
        binder.sync();
        if (c.shown) {
            EXPECT_EQ(k.Readout.Caption(), c.shown);
        }
        EXPECT_TRUE(seenWhole(widget(k.Readout)));
        look(k, std::string("display-") + c.name + ".png");
    }
}

TEST_F(Screen, TheMemoryRowsShowTheLongestNumbersWhole)
{
    auto& k = show<KavoCalc>();
    const char* const shown[] = {"-1.42857142857143E-100", "999999999999999", "-1.79769313486232E+308"};
    for (size_t i = 0; i < std::size(shown); ++i)
        calctest::state(k.engine).Memories[i + 2] = numeric::CDbl(shown[i]).value_or(0);
    d.scroll(k.scrMem, 1);  // the rows show memories 2 to 5
    binder.sync();
    for (size_t i = 0; i < std::size(shown); ++i) {
        const ui::Button& row = k.MMMout[i + 1];
        EXPECT_EQ(row.Caption(), shown[i]);
        EXPECT_TRUE(seenWhole(widget(row))) << row.Caption();
        // However short it is cut, the exponent that gives its size stays.
        const QString exponent = QString::fromLatin1(shown[i]).section(QLatin1Char('E'), 1);
        EXPECT_TRUE(widget<ui::qt::PictureButton>(row)->captionLines().front().endsWith(exponent)) << row.Caption();
    }
    EXPECT_TRUE(textsFit(k));
    look(k, "memories.png");
}

TEST_F(Screen, TheAnnuityWindowShowsTheLargestAmountsWhole)
{
    auto& w = show<frmAnnuity>();
    struct Case {
        ui::TextBox& box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {w.txtAmount, "5371314413.19", "5,371,314,413.19"},
        {w.txtPay, "999999999999999.99", "999,999,999,999,999.99"},
        {w.txtAmount, "999999999999999.99", "999,999,999,999,999.99"},
        // The exact decimal's largest.
        {w.txtAmount, "79228162514264337593543950335", "79,228,162,514,264,337,593,543,950,335."},
        {w.txtPay, "79228162514264337593543950335", "79,228,162,514,264,337,593,543,950,335."},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.typed);
        d.type(c.box, c.typed, &w.cmdCalculate);
        binder.sync();
        EXPECT_EQ(c.box.Text(), c.shown);
        // A result beyond the exact decimal shows nothing (the largest deposit's future amount).
        for (const ui::Control* shown : std::initializer_list<const ui::Control*>{&w.txtPay, &w.txtAmount, &w.lblSum})
            if (!shown->Caption().empty()) {
                EXPECT_TRUE(seenWhole(widget(*shown))) << shown->name();
            }
        look(w, "annuity-amounts-" + std::to_string(i) + ".png");
    }
}

TEST_F(Screen, ANumberIsOnOneLineWhateverTheWrappingAndOtherTextsStillWrap)
{
    auto& w = show<frmAnnuity>();
    auto* label = widget<ui::qt::LabelWidget>(w.lblSum);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(w.lblSum.WordWrap());
    struct Case {
        const char* caption;
        bool oneLine;
    };
    const Case cases[] = {
        {"3,600.", true},
        {"-1.5E-10", true},
        {"0.", true},
        {"Sum of all the payments made", false},
    };
    for (const Case& c : cases) {
        w.lblSum.setCaption(c.caption);
        binder.sync();
        EXPECT_EQ(label->wordWrap(), !c.oneLine) << c.caption;
    }
}

// ---- our own texts fit ----

TEST_F(Screen, TheAboutBoxTextsFitTheirLabels)
{
    auto& a = show<frmAbout>();
    look(a, "about.png");
    EXPECT_TRUE(textsFit(a));
    struct Case {
        const ui::Label& label;
        bool ours;  // ours fit line by line; the dedication is given and may wrap
    };
    const Case cases[] = {{a.Label1, true}, {a.Label2, false}, {a.Label3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.name());
        auto* label = widget<ui::qt::LabelWidget>(c.label);
        ASSERT_NE(label, nullptr);
        const QRect room = label->contentsRect();
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        if (!c.ours)
            continue;
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList lines = label->caption().split(QStringLiteral("\r\n"));
        EXPECT_LE(lines.size() * metrics.lineSpacing(), room.height());
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
    }
    // The notice ends before the OK button that lies over the label's right end.
    auto* notice = widget<ui::qt::LabelWidget>(a.Label3);
    const int free = widget(a.cmdOK)->x() - notice->x();
    for (const QString& line : notice->caption().split(QStringLiteral("\r\n")))
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(line), free) << line.toStdString();
}

// ---- colours ----

TEST_F(Screen, TheLaunchersButtonsShowTheirColourAcrossTheFace)
{
    auto& m = show<frmMain>();
    const auto check = [&](std::initializer_list<const ui::Button*> buttons, const std::string& file) {
        const QImage image = look(m, file);
        for (const ui::Button* b : buttons) {
            const QRect shown = widget(*b)->geometry();
            const QColor wanted(ui::red(b->BackColor()), ui::green(b->BackColor()), ui::blue(b->BackColor()));
            // Either side of the caption and in the corners, all across the face.
            const QRect face = shown.adjusted(4, 3, -4, -3);
            for (const QPoint at : {QPoint(face.left(), face.center().y()), QPoint(face.right(), face.center().y()),
                                    face.topLeft(), face.bottomRight()})
                EXPECT_EQ(image.pixelColor(at).name().toStdString(), wanted.name().toStdString())
                    << b->name() << " at " << at.x() - shown.x() << "," << at.y() - shown.y();
        }
    };
    check({&m.cmdUnit1, &m.cmdSumm, &m.cmdStatis, &m.cmdEquation, &m.cmdFinances, &m.cmdOrd}, "launcher.png");
    press(m.cmdFinances);  // opens the finance column
    check({&m.cmdLease, &m.cmdInstall, &m.cmdGye, &m.cmdPresent, &m.cmdBond}, "launcher-finance.png");
}

// Wide, with the finance column ("Savings / CD" at the window's bottom edge) and narrow.
TEST_F(Screen, TheLaunchersCaptionsShowWholeInEachLayout)
{
    auto& m = show<frmMain>();
    EXPECT_TRUE(textsFit(m));
    press(m.cmdFinances);
    binder.sync();
    EXPECT_TRUE(textsFit(m));
    d.click(m.imgExit);
    binder.sync();
    EXPECT_TRUE(textsFit(m));
}

// ---- a grid's fixed rows and columns ----

TEST_F(Screen, TheLoanSchedulesHeadingsAndPeriodsStayInViewWhileItsRowsScroll)
{
    auto& w = show<frmLoan>();
    d.type(w.txtRate, "10", &w.cmdCalculate);
    d.type(w.txtAmount, "100000", &w.cmdCalculate);
    d.click(w.cmdDetails);
    binder.sync();
    ASSERT_TRUE(w.frameDet.Visible());
    ASSERT_EQ(w.Table.Rows(), 37);
    auto* view = widget<ui::qt::GridView>(w.Table);
    ASSERT_NE(view, nullptr);
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        bar->setValue(bar->maximum());
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    QApplication::processEvents();
    // What is drawn at a point of the grid: the cell of the topmost view there.
    const auto cellAt = [view](QPoint inViewport) {
        const QPoint at = view->viewport()->mapTo(view, inViewport);
        QWidget* top = view->childAt(at);
        while (top && !qobject_cast<QTableView*>(top))
            top = top->parentWidget();
        auto* v = qobject_cast<QTableView*>(top);
        return v ? v->indexAt(v->viewport()->mapFrom(view, at)) : QModelIndex();
    };
    const int below = view->rowHeight(0) + view->rowHeight(1) / 2;
    const int right = view->columnWidth(0) + 5;
    EXPECT_EQ(cellAt({right, 3}).row(), 0);  // the heading row over a scrolled column
    EXPECT_GT(cellAt({right, 3}).column(), 0);
    EXPECT_EQ(cellAt({3, below}).column(), 0);  // the period over a scrolled row
    EXPECT_GT(cellAt({3, below}).row(), 10);
    EXPECT_EQ(cellAt({3, 3}), view->model()->index(0, 0));  // the corner
    EXPECT_GT(cellAt({right, below}).row(), 10);             // the cells scroll
}

// ---- names for assistive tools ----

TEST_F(Screen, EveryControlIsAnnouncedByWhatTheUserSeesNeverByItsInternalName)
{
    auto& m = show<frmMain>();
    auto& a = show<frmAbout>();
    auto& w = show<frmAnnuity>();
    auto& k = show<KavoCalc>();
    for (const ui::Form* form : std::initializer_list<const ui::Form*>{&m, &a, &w, &k})
        for (const ui::Control* c : form->controls())
            if (QWidget* shown = binder.widget(*c)) {
                EXPECT_NE(shown->accessibleName(), shown->objectName()) << form->name() << "." << c->name();
                EXPECT_NE(shown->accessibleName().toStdString(), c->name()) << form->name() << "." << c->name();
            }
    struct Case {
        const ui::Control& control;
        const char* name;
    };
    const Case cases[] = {
        {m.cmdUnit1, "Unit Conver."},           // its caption
        {k.Ttan, "tan"},                         // without the blanks that place it
        {m.cmdMYCalc, "Orlenta, scientific calculator"},  // a picture button: the word it shows, its tool tip
        {m.imgSum, "Kavo Sum icon"},            // a picture: the button that opens the same window
        {w.txtPay, "Monthly Payment"},           // the label to its left
        {w.lblSum, "Sum of Payments"},           // empty: the label to its left
        {k.Number[7], "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widget(c.control)->accessibleName().toStdString(), c.name) << c.control.name();
}

}  // namespace

// ---- the keyboard ----

// Wide, with the finance column, and narrow: whatever the layout shows the keyboard reaches
// (HELP included), and nothing beyond the edge or behind Finance.
TEST_F(Screen, TheLaunchersTabReachesWhatEachLayoutShows)
{
    auto& m = show<frmMain>();
    EXPECT_TRUE(tabReachesEveryControl(m));
    const auto reached = [&](const ui::Control& c) {
        for (const ui::Control* visited : tabWalk(m))
            if (visited == &c)
                return true;
        return false;
    };
    EXPECT_TRUE(reached(m.oleHelp));
    EXPECT_FALSE(reached(m.cmdLease));
    EXPECT_FALSE(reached(m.cmdBond));
    d.click(m.cmdFinances);
    EXPECT_TRUE(tabReachesEveryControl(m));
    EXPECT_TRUE(reached(m.cmdLease));
    EXPECT_TRUE(reached(m.cmdBond));
    d.click(m.imgExit);  // the narrow strip: pictures only
    EXPECT_TRUE(tabReachesEveryControl(m));
    EXPECT_TRUE(reached(m.imgCalc));
    // A picture reached by Tab opens its window with Enter, as a click does.
    ASSERT_TRUE(activated(m));
    for (int i = 0; i < 10 && m.ActiveControl() != &m.imgCalc; ++i)
        testsupport::pressTab();
    ASSERT_EQ(m.ActiveControl(), &m.imgCalc);
    // The focus moved by the keyboard: the style frames the focused control.
    EXPECT_TRUE(binder.window(m)->testAttribute(Qt::WA_KeyboardFocusChange));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    const ui::Form* calculator = d.desktop.existing(KavoCalc::Name);
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->Loaded());
}

// Tab goes row by row as the eye reads, left to right, in each layout; Shift+Tab goes back the
// same way. A key's row is the one its middle lies in: "Present Amt." (Top 560) reads with the
// second row, "Savings / CD" with the third.
TEST_F(Screen, TheLaunchersTabGoesRowByRow)
{
    auto& m = show<frmMain>();
    using Round = std::vector<const ui::Control*>;
    const auto expectRound = [&](const Round& expected, const char* layout) {
        SCOPED_TRACE(layout);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            Round wanted = expected;
            if (key == Qt::Key_Backtab)
                std::reverse(wanted.begin(), wanted.end());
            const Round walk = tabWalk(m, key);
            const auto at = std::find(walk.begin(), walk.end(), wanted.front());
            ASSERT_NE(at, walk.end());
            ASSERT_GE(static_cast<size_t>(walk.end() - at), wanted.size());
            EXPECT_EQ(Round(at, at + static_cast<std::ptrdiff_t>(wanted.size())), wanted);
        }
    };
    expectRound({&m.cmdAbout, &m.cmdStatis, &m.oleHelp, &m.cmdUnit1, &m.cmdEquation, &m.cmdFinances, &m.cmdSumm,
                 &m.cmdMYCalc, &m.imgLoan, &m.cmdOrd, &m.imgExit},
                "wide");
    d.click(m.cmdFinances);
    // The finance column beside the counting picture is a group of its own, read after it.
    expectRound({&m.cmdAbout, &m.cmdStatis, &m.oleHelp, &m.cmdUnit1, &m.cmdEquation, &m.imgLeas, &m.cmdLease,
                 &m.cmdSumm, &m.cmdMYCalc, &m.imgLoan, &m.cmdOrd, &m.imgExit, &m.cmdInstall, &m.cmdGye,
                 &m.cmdPresent, &m.cmdBond},
                "finance");
    d.click(m.imgExit);
    // The icons row by row, then the counting picture beside them: never Calculator, Loan, Kavo Sum.
    expectRound({&m.imgSum, &m.imgLeas, &m.imgCalc, &m.imgLoan, &m.imgExit}, "narrow");
    // The Lease icon now peeks out two pixels above Finance: a sliver no one takes for a key.
    d.click(m.imgExit);
    expectRound({&m.cmdAbout, &m.cmdStatis, &m.oleHelp, &m.cmdUnit1, &m.cmdEquation, &m.cmdFinances, &m.cmdSumm,
                 &m.cmdMYCalc, &m.imgLoan, &m.cmdOrd, &m.imgExit},
                "wide again");
    EXPECT_FALSE(m.imgLeas.inSight());
}

TEST_F(Screen, TheAboutBoxsTabReachesItsButton)
{
    auto& a = show<frmAbout>();
    EXPECT_TRUE(tabReachesEveryControl(a));
}
