// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window drawn by the binder on Qt's offscreen platform, at its design size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "numeric/numeric.h"
#include "support/artifacts.h"
#include "support/qt_window.h"
#include "ui/qt/print_device.h"
#include "window_names.h"

using equations::frmEqtns;

namespace {

// Box numbers and what is typed into them.
using Typed = std::vector<std::pair<int, const char*>>;
// x^3 - 6x^2 + 11x - 6 = 0, and x + y + z = 6, x - y + z = 2, 2x + y - z = 1.
const Typed Cubic = {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}};
const Typed ThreeUnknowns = {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"},  {5, "1"},   {6, "-1"},
                             {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"}, {11, "-1"}, {12, "1"}};

class EquationWidgets : public testsupport::QtWindowTest {
protected:
    frmEqtns& w = open<frmEqtns>(equations::registerEquationWindows);

    void enter(int n, const char* text) { d.type(w.txtBBB[n], text, &w.cmdCalc); }

    // An equation of a kind, what is typed into its boxes, and the image it is saved as.
    struct Equation {
        int kind;
        const char* file;
        Typed typed;
    };
    void graph(const Equation& e)
    {
        if (e.kind != w.EqnKind)
            d.click(w.optEqn[e.kind]);
        for (const auto& [n, text] : e.typed)
            enter(n, text);
        d.click(w.cmdGraph);
    }
};

}  // namespace

TEST_F(EquationWidgets, EachKindFitsItsControlsInsideTheWindow)
{
    const Equation kinds[] = {
        {2, "equations-cubic.png", Cubic},
        {3, "equations-two-unknowns.png", {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}},
        {4, "equations-three-unknowns.png", ThreeUnknowns},
        {1, "equations-quadratic.png", {{1, "1"}, {2, "2"}, {3, "5"}}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        d.click(w.optEqn[k.kind]);
        for (const auto& [n, text] : k.typed)
            enter(n, text);
        d.click(w.cmdCalc);
        binder.sync();
        QWidget* window = binder.window(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), designSize(w));
        // What a user sees lies inside its frame, the frames inside the window.
        for (const ui::Control* c : w.controls()) {
            if (!c->reachable() && !(c->Visible() && c->kind() == ui::Kind::OptionButton))
                continue;
            if (c->kind() == ui::Kind::Label && c->Caption().empty())
                continue;
            EXPECT_TRUE(insideItsContainer(*c));
        }
        EXPECT_TRUE(textsFit(w));
        picture(w, k.file);
    }
}

TEST_F(EquationWidgets, TabGoesThroughTheBoxesInGridOrderThenTheButtons)
{
    d.click(w.optEqn[3]);
    ASSERT_TRUE(activated(w));
    ASSERT_EQ(QApplication::focusWidget(), binder.widget(w.txtBBB[1]));
    std::vector<const ui::Control*> expected;
    for (int n : {2, 3, 5, 6, 7})
        expected.push_back(&w.txtBBB[n]);
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&w.cmdCalc, &w.cmdGraph, &w.cmdDel, &w.cmdExit})
        expected.push_back(c);
    for (const ui::Control* next : expected) {
        testsupport::pressTab();
        EXPECT_EQ(w.ActiveControl(), next) << next->name() << next->index();
    }
    // Tabbing through empty boxes leaves zeros in them.
    EXPECT_EQ(w.txtBBB[7].Text(), "0");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(EquationWidgets, TheGraphPanelCoversTheWindowWithTheCurveUnderItsLabelsAndButtons)
{
    const Equation graphs[] = {
        {1, "equations-graph-parabola.png", {{1, "1"}, {2, "-2"}, {3, "-3"}}},
        {2, "equations-graph-cubic.png", Cubic},
        // Curves that leave the panel at its top and bottom edges.
        {2, "equations-graph-cubic-leaving.png", {{1, "1"}, {2, "-3"}, {3, "3"}, {4, "-1"}}},
        {1, "equations-graph-parabola-leaving.png", {{1, "2"}, {2, "-7"}, {3, "3"}}},
        {4, "equations-graph-three-unknowns.png", ThreeUnknowns},
    };
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.file);
        graph(g);
        ASSERT_TRUE(w.picGraph.Visible());
        binder.sync();
        QWidget* panel = binder.widget(w.picGraph);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // The panel's buttons and captions lie inside it.
        for (const ui::Control* c : w.controls()) {
            if (&c->parent() != static_cast<const ui::Container*>(&w.picGraph) || !c->Visible() ||
                c->kind() == ui::Kind::LineShape || c->name() == "lblY1" || c->name() == "lblX1" ||
                (c->kind() == ui::Kind::Label && c->Caption().empty()))
                continue;
            QWidget* widget = binder.widget(*c);
            ASSERT_NE(widget, nullptr) << c->name();
            EXPECT_TRUE(panel->rect().contains(widget->geometry())) << c->name() << c->index();
        }
        EXPECT_TRUE(textsFit(w));
        picture(w, g.file);
        d.click(w.cmdReturn);
    }
}

TEST_F(EquationWidgets, EachKindsPagePrintsItsGraphInsideTheFrame)
{
    const Equation pages[] = {
        {1, "equations-page-quadratic.png", {{1, "1"}, {2, "-3"}, {3, "2"}}},
        {1, "equations-page-first-degree.png", {{1, "0"}, {2, "2"}, {3, "1"}}},
        {2, "equations-page-cubic.png", Cubic},
        {3, "equations-page-two-unknowns.png", {{1, "2"}, {2, "3"}, {3, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}}},
        {4, "equations-page-three-unknowns.png", ThreeUnknowns},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        graph(p);
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w.cmdPrint);
        ASSERT_EQ(d.printDevice.documents.size(), 1u);
        const double scale = 100.0 / ui::TwipsPerInch;
        const QImage image =
            ui::qt::QtPrintDevice::renderPage(d.printDevice.documents[0].pages.at(0), QSize(850, 1100), scale);
        ASSERT_FALSE(image.isNull());
        // The graph in red inside the frame.
        int red = 0;
        for (int y = int(2000 * scale) + 2; y < int(10000 * scale) - 2; ++y)
            for (int x = int(2000 * scale) + 2; x < int(10000 * scale) - 2; ++x)
                red += image.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, 50);
        image.save(QString::fromStdString(testsupport::artifactPath(p.file)));
        d.printDevice.documents.clear();
        d.click(w.cmdReturn);
    }
}

TEST_F(EquationWidgets, AClickOnTheNoteOpensTheCalculator)
{
    struct Calculator : ui::Form {
        explicit Calculator(ui::Desktop& desktop) : Form(desktop, window::KavoCalc) {}
    };
    d.desktop.registerForm(window::KavoCalc, [](ui::Desktop& dt) { return std::make_unique<Calculator>(dt); });
    ASSERT_TRUE(activated(w));
    testsupport::clickAt(binder.widget(w.txtCompex));
    const ui::Form* calculator = d.desktop.existing(window::KavoCalc);
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->Loaded());
}

// The window's Up and Down move the focus once from a button; a key it leaves alone does not
// move the focus out of a box.
TEST_F(EquationWidgets, AnArrowTheWindowAnswersMovesTheFocusOnce)
{
    struct Case {
        const char* path;
        int kind;
        std::vector<int> typedBoxes;  // one after the other; the last one keeps the focus
        ui::Control* button;          // then clicked, or reached from the keyboard
        Qt::Key key;
        const ui::Control* focused;
        bool reachedByKeyboard = false;
    };
    const Case cases[] = {
        {"Down on Solve after box 3", 4, {1, 2, 3}, &w.cmdCalc, Qt::Key_Down, &w.txtBBB[4]},
        {"Up on Solve after box 3", 4, {1, 2, 3}, &w.cmdCalc, Qt::Key_Up, &w.txtBBB[2]},
        {"Down after Delete", 1, {1, 2}, &w.cmdDel, Qt::Key_Down, &w.txtBBB[2]},
        {"Up after Delete", 1, {1, 2}, &w.cmdDel, Qt::Key_Up, &w.txtBBB[1]},
        {"Up on Delete reached from box 3", 4, {1, 2, 3}, &w.cmdDel, Qt::Key_Up, &w.txtBBB[2], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        d.click(w.optEqn[c.kind]);
        ASSERT_TRUE(activated(w));
        for (int n : c.typedBoxes)
            d.type(w.txtBBB[n], std::to_string(n));
        if (c.reachedByKeyboard)
            d.focus(*c.button);
        binder.sync();
        if (!c.reachedByKeyboard)
            testsupport::clickAt(binder.widget(*c.button));
        testsupport::pressKey(c.key);
        EXPECT_EQ(w.ActiveControl(), c.focused);
        EXPECT_EQ(QApplication::focusWidget(), binder.widget(*c.focused));
    }
    EXPECT_TRUE(d.messages().empty());
}

// The chosen kind is the option itself: Tab reaches it, the kinds' one stop, it reads as checked
// and available, and it shows its text in the caption colour on the selected colour. The note on more
// complex equations is reached too, and Enter on it opens the calculator as a click does.
TEST_F(EquationWidgets, TabReachesEveryControlAndTheChosenKindReadsChecked)
{
    // As designed, after each other kind is chosen (each shows its own boxes), and after a
    // click on the chosen kind.
    for (int kind : {1, 2, 3, 4, 4}) {
        SCOPED_TRACE(kind);
        if (kind != 1)
            d.click(w.optEqn[kind]);
        binder.sync();
        EXPECT_TRUE(tabReachesEveryControl(w));
        const std::vector<const ui::Control*> walk = tabWalk(w);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(std::find(walk.begin(), walk.end(), &w.optEqn[k]) != walk.end(), k == kind) << k;
            auto* option = qobject_cast<QAbstractButton*>(binder.widget(w.optEqn[k]));
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->isChecked(), k == kind) << k;
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(option);
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->state().checked, k == kind) << k;
            EXPECT_FALSE(told->state().disabled) << k;
            EXPECT_TRUE(told->state().focusable) << k;
        }
        EXPECT_NE(std::find(walk.begin(), walk.end(), &w.txtCompex), walk.end());
        // Its darkest pixel is the caption's black, not the disabled grey; its face the
        // selected colour, the others' the button face.
        auto* chosen = qobject_cast<QAbstractButton*>(binder.widget(w.optEqn[kind]));
        const QImage image = chosen->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 40);
        const QColor selected(0xFF, 0xFF, 0xE0);  // &HE0FFFF
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() / 2), selected);
        for (int k = 1; k <= 4; ++k)
            if (k != kind) {
                const QImage other = binder.widget(w.optEqn[k])->grab().toImage();
                EXPECT_NE(other.pixelColor(other.width() - 3, other.height() / 2), selected) << k;
            }
    }
    picture(w, "equations-chosen-kind.png");
}

TEST_F(EquationWidgets, EnterOnTheNoteOpensTheCalculator)
{
    struct Calculator : ui::Form {
        explicit Calculator(ui::Desktop& desktop) : Form(desktop, window::KavoCalc) {}
    };
    d.desktop.registerForm(window::KavoCalc, [](ui::Desktop& dt) { return std::make_unique<Calculator>(dt); });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        ASSERT_TRUE(activated(w));
        for (int i = 0; i < 40 && w.ActiveControl() != &w.txtCompex; ++i)
            testsupport::pressTab();
        ASSERT_EQ(w.ActiveControl(), &w.txtCompex);
        testsupport::pressKey(key, key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral(" "));
        const ui::Form* calculator = d.desktop.existing(window::KavoCalc);
        ASSERT_NE(calculator, nullptr);
        EXPECT_TRUE(calculator->Loaded());
        d.desktop.form<Calculator>(window::KavoCalc)->Unload();
        EXPECT_EQ(w.txtCompex.Text(), "More complex equations : see the Orlenta");  // a note, not a box to type in
    }
}

// From opening to the roots with keys alone: a kind chosen by Tab and Space, the coefficients
// typed with Tab between the boxes (a minus right after Tab included), Solve pressed by Space.
// The roots come from the closed formula.
TEST_F(EquationWidgets, TheKeyboardAloneSolvesAQuadraticWithANegativeCoefficient)
{
    ASSERT_TRUE(activated(w));
    // Cubic first, then back to the quadratic, both by the keyboard: Tab to the kinds, the
    // arrows choose, Tab on to box a.
    for (int i = 0; i < 40 && w.ActiveControl() != &w.optEqn[1]; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.optEqn[1]);
    for (const auto& [key, kind] : {std::pair{Qt::Key_Right, 2}, std::pair{Qt::Key_Left, 1}}) {
        testsupport::pressKey(key);
        ASSERT_EQ(w.EqnKind, kind);
        EXPECT_TRUE(w.optEqn[kind].Value());
        EXPECT_EQ(w.ActiveControl(), &w.optEqn[kind]);
    }
    for (int i = 0; i < 40 && w.ActiveControl() != &w.txtBBB[1]; ++i)
        testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[1]);
    // Tab first through the empty boxes, which leaves zeros in them, and back to box a: what is
    // typed after Tab replaces the box's text.
    for (int i = 0; i < 3; ++i)
        testsupport::pressTab();
    for (int i = 0; i < 3; ++i)
        testsupport::pressTab(Qt::Key_Backtab);
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[1]);
    ASSERT_EQ(shown(w.txtBBB[2]), QStringLiteral("0"));
    // x² - 5x + 3 = 0
    const double a = 1, b = -5, c = 3;
    testsupport::typeKeys(QStringLiteral("1"));
    testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[2]);
    testsupport::typeKeys(QStringLiteral("-5"));
    testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.txtBBB[3]);
    EXPECT_EQ(shown(w.txtBBB[2]), QStringLiteral("-5"));
    testsupport::typeKeys(QStringLiteral("3"));
    testsupport::pressTab();
    ASSERT_EQ(w.ActiveControl(), &w.cmdCalc);
    testsupport::pressKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(w.Coef[2], b);
    const double root = std::sqrt(b * b - 4 * a * c);
    const double expected[2] = {(-b + root) / (2 * a), (-b - root) / (2 * a)};
    std::vector<double> roots;
    for (int i = 0; i <= 1; ++i)
        roots.push_back(numeric::CDbl(w.lblAns[i].Caption()).value_or(NAN));
    std::sort(roots.begin(), roots.end(), std::greater<>());
    for (int i = 0; i <= 1; ++i)
        EXPECT_NEAR(roots[i], expected[i], 1e-9) << w.lblAns[i].Caption();
    EXPECT_TRUE(d.messages().empty());
}
