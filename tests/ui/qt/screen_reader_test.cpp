// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told against what the screen shows, on real widgets: nothing is
// showing that no one can see, and what is heard is what is seen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <tuple>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "ui/qt/services.h"
#include "window_names.h"

namespace {

using testsupport::drawnAt;
using testsupport::label;

QAccessibleInterface* heard(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

// Showing, as Qt's interface tells it to assistive tools.
bool showing(QAccessibleInterface* i) { return i && !i->state().invisible && !i->state().offscreen; }

// A caption as the screen draws it: "&x" shows x, "&&" shows &; its lines and blanks read as one blank.
QString drawn(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text.simplified();
}

class Heard : public testsupport::ProgramWindowsTest {
protected:
    QAccessibleInterface* read(ui::Form& form, const std::string& name, int index = -1)
    {
        QWidget* w = binder.widget(control(form, name, index));
        return w ? heard(w) : nullptr;
    }

    QString name(ui::Form& form, const std::string& control, int index = -1)
    {
        QAccessibleInterface* i = read(form, control, index);
        return i ? i->text(QAccessible::Name) : QString();
    }
    // The text the screen shows for a control, as drawn.
    QString onScreen(ui::Form& form, const std::string& control, int index = -1)
    {
        const std::string wanted = label(this->control(form, control, index));
        for (auto& [which, text] : shownTexts(form))
            if (which == wanted)
                return drawn(text.endsWith(QLatin1String(" (checked)")) ? text.chopped(10) : text);
        ADD_FAILURE() << form.name() << "." << wanted << " shows nothing";
        return {};
    }

    // The widget Qt draws at the middle of the control's, if it is that widget (or a part of it).
    bool middleDrawn(const ui::Control& c) const
    {
        QWidget* w = binder.widget(c);
        QWidget* window = binder.window(c.form());
        const QPoint middle = w->mapTo(window, w->rect().center());
        if (!window->rect().contains(middle))
            return false;
        for (QWidget* at = w->parentWidget(); at != window; at = at->parentWidget())
            if (!at->rect().contains(at->mapFrom(window, middle)))
                return false;
        const QWidget* top = drawnAt(window, middle);
        return top && (top == w || w->isAncestorOf(top));
    }
};

// The controls the eye cannot find, by window, and some beside them that it does.
TEST_F(Heard, NothingNoOneCanSeeIsShowingAndWhatShowsIs)
{
    struct Case {
        const char* window;
        const char* control;
        int index;
        bool seen;
    };
    const Case cases[] = {
        // Below the calculator's client area.
        {window::KavoCalc, "CancelEntry", -1, false},
        {window::KavoCalc, "cmdDelete", -1, false},
        {window::KavoCalc, "cmdHyp2", -1, false},
        {window::KavoCalc, "cmdArc2", -1, false},
        {window::KavoCalc, "cmdPasteX", -1, false},
        {window::KavoCalc, "cmdGoCalc", -1, false},
        {window::KavoCalc, "oleHelp", -1, false},
        {window::KavoCalc, "cmdPythaPlus", -1, false},
        {window::KavoCalc, "cmdPythaOne", -1, false},
        {window::KavoCalc, "Operator", 9, false},
        {window::KavoCalc, "Operator", 10, false},
        {window::KavoCalc, "txtCopy", -1, false},
        // A row of pixels below the key in front of it.
        {window::KavoCalc, "cmdFract", -1, false},
        {window::KavoCalc, "cmdOctal", -1, true},
        {window::KavoCalc, "Readout", -1, true},
        {window::KavoCalc, "MMMout", 1, true},
        // The cells kept beyond the twenty that show.
        {window::frmStatistics, "txtBBB", 0, false},
        {window::frmStatistics, "txtBBB", 21, false},
        {window::frmStatistics, "txtBBB", 1, true},
        {window::frmStatistics, "txtBBB", 20, true},
        // Exit inside the chart's window.
        {window::KavoSum, "cmdExit", -1, true},
        // The chosen kind and the others.
        {window::frmEqtns, "optEqn", 1, true},
        {window::frmEqtns, "optEqn", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.control + "(" + std::to_string(c.index) + ")");
        ui::Form& form = open(c.window);
        QWidget* w = binder.widget(control(form, c.control, c.index));
        ASSERT_TRUE(w && w->isVisible());  // drawn, and so in Qt's tree
        QAccessibleInterface* i = heard(w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(showing(i), c.seen);
        EXPECT_EQ(i->state().invisible, !c.seen);
        EXPECT_EQ(i->state().offscreen, !c.seen);
        EXPECT_EQ(middleDrawn(control(form, c.control, c.index)), c.seen);
    }
}

// Every window as it opens: a control the screen shows no pixel of is not showing, and one
// whose middle the screen shows is.
TEST_F(Heard, EveryWindowShowsToTheListenerWhatItShowsToTheEye)
{
    int hidden = 0, seen = 0;
    for (const char* name : window::all) {
        ui::Form& form = open(name);
        for (const ui::Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (!w || !w->isVisible())
                continue;
            SCOPED_TRACE(form.name() + "." + label(*c));
            QAccessibleInterface* i = heard(w);
            ASSERT_NE(i, nullptr);
            if (!inView(*c)) {
                ++hidden;
                EXPECT_FALSE(showing(i));
            }
            if (middleDrawn(*c)) {
                ++seen;
                EXPECT_TRUE(showing(i));
            }
        }
    }
    EXPECT_GT(hidden, 20);
    EXPECT_GT(seen, 200);
}

TEST_F(Heard, AWindowMadeTallerShowsWhatWasBelowIt)
{
    ui::Form& form = open(window::frmMain);
    ui::Control& lease = control(form, "cmdLease");
    ASSERT_FALSE(showing(heard(binder.widget(lease))));
    d.click(control(form, "cmdFinances"));  // hides the Finance key that lay over Lease
    binder.sync();
    EXPECT_TRUE(showing(heard(binder.widget(lease))));
    EXPECT_TRUE(middleDrawn(lease));
}

// The conversion table's current cell reads as focused while the table has the focus, and
// no cell does once the focus goes elsewhere, while the window goes on writing the table.
TEST_F(Heard, AGridsCurrentCellHasTheFocusOnlyWhileTheGridHasIt)
{
    ui::Form& form = open(window::frmConver);
    ASSERT_TRUE(activated(form));
    auto& grid = static_cast<ui::Grid&>(control(form, "Table"));
    auto* view = static_cast<QTableView*>(binder.widget(grid));
    QAccessibleInterface* table = heard(view);
    ASSERT_TRUE(table && table->tableInterface());
    using Cells = std::vector<std::pair<int, int>>;
    const auto focusedCells = [&] {
        Cells cells;
        QAccessibleTableInterface* t = table->tableInterface();
        for (int row = 0; row < t->rowCount(); ++row)
            for (int col = 0; col < t->columnCount(); ++col)
                if (QAccessibleInterface* cell = t->cellAt(row, col); cell && cell->state().focused)
                    cells.emplace_back(row, col);
        return cells;
    };
    const auto settle = [&] {
        binder.sync();
        QApplication::processEvents();
    };
    ASSERT_GT(grid.Rows() * grid.Cols(), 4);

    d.focus(grid);
    settle();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(focusedCells(), (Cells{{grid.Row(), grid.Col()}}));

    auto& slider = static_cast<ui::ScrollBar&>(control(form, "HscrAll"));
    d.focus(slider);
    settle();
    ASSERT_FALSE(view->hasFocus());
    EXPECT_EQ(focusedCells(), Cells{});
    EXPECT_FALSE(view->currentIndex().isValid());
    d.scroll(slider, slider.Value() + slider.LargeChange());  // the amounts are written anew
    settle();
    EXPECT_EQ(focusedCells(), Cells{});

    d.focus(grid);
    settle();
    EXPECT_EQ(focusedCells(), (Cells{{grid.Row(), grid.Col()}}));
}

// Each kind of message box, answered: no window of it is left where assistive tools look.
TEST_F(Heard, AMessageBoxAnsweredIsGoneFromTheTree)
{
    ui::Form& form = open(window::frmMain);
    ASSERT_TRUE(activated(form));
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(program, nullptr);
    const auto alerts = [&] {
        int n = 0;
        for (int k = 0; k < program->childCount(); ++k)
            if (QAccessibleInterface* top = program->child(k); top && top->role() == QAccessible::AlertMessage)
                ++n;
        return n;
    };
    const int before = program->childCount();
    ui::qt::QtDialogs dialogs;
    for (const ui::Message& message : {ui::Message{"one", "A", ui::MsgIcon::Exclamation},
                                       ui::Message{"two", "A", ui::MsgIcon::Exclamation},
                                       ui::Message{"Sure?", "B", ui::MsgIcon::Question, ui::MsgButtons::YesNo}}) {
        int alertsWhileUp = -1;
        QTimer::singleShot(0, [&] {
            alertsWhileUp = alerts();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(box->escapeButton() ? QMessageBox::No : QMessageBox::Ok)->click();
            else
                ADD_FAILURE() << "no box";
        });
        dialogs.MsgBox(message);
        QApplication::processEvents();
        EXPECT_EQ(alertsWhileUp, 1) << message.text;
        EXPECT_EQ(alerts(), 0) << message.text;
        EXPECT_EQ(program->childCount(), before) << message.text;
    }
}

// After the bar scrolls two rows down the keys read as the memories 3 to 6 their row shows:
// the store key begins with the number it shows, the recall key with the value.
TEST_F(Heard, AMemoryRowsKeysTellTheMemoryAsScrolledAndItsValue)
{
    ui::Form& form = open(window::KavoCalc);
    auto& bar = static_cast<ui::ScrollBar&>(control(form, "scrMem"));
    d.scroll(bar, 2);
    d.click(control(form, "Number", 7));
    d.click(control(form, "MMMin", 1));  // memory 3 (the bottom row) takes 7
    binder.sync();
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const QString number = static_cast<QAbstractButton*>(binder.widget(control(form, "MMMin", row)))->text();
        const QString value = static_cast<QAbstractButton*>(binder.widget(control(form, "MMMout", row)))->text();
        EXPECT_EQ(number, QString::number(row + 2));
        EXPECT_EQ(value, row == 1 ? QStringLiteral("7") : QStringLiteral("0"));
        EXPECT_EQ(read(form, "MMMin", row)->text(QAccessible::Name), number + ", Store/add Display to Memory " + number);
        EXPECT_EQ(read(form, "MMMout", row)->text(QAccessible::Name), value + ", Recall Memory " + number);
        EXPECT_EQ(read(form, "MMMsub", row)->text(QAccessible::Name), "Clear Memory " + number);
    }
}

// A rate slider tells the rate in percent, as its box shows it once it moves (10.00 at its
// design position 2000, 5.00 at the lease's 1000), and the month slider the months of the
// term the years and months labels show (its top is its Min, 600 or more).
TEST_F(Heard, ASliderTellsTheValueTheUserSees)
{
    struct Case {
        const char* window;
        double designRate;
        const char* years;  // the labels that show the term
        const char* months;
    };
    const Case cases[] = {
        {window::frmLoan, 10, "lblYears", "lblMonth"},    {window::frmAnnuity, 10, "lblYears", "lblMonth"},
        {window::frmPresent, 10, "lblYear", "lblMonth"},  {window::frmBond, 10, "lblYears", "lblMonth"},
        {window::frmAuto, 5, "lblYears", "lblMonth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Form& form = open(c.window);
        QAccessibleInterface* rate = read(form, "scrRate");
        ASSERT_TRUE(rate && rate->valueInterface());
        EXPECT_EQ(rate->valueInterface()->currentValue().toDouble(), c.designRate);
        EXPECT_EQ(rate->valueInterface()->maximumValue().toDouble(), 30.0);  // 6000 steps of 1/200 %
        const auto box = [&] { return static_cast<QLineEdit*>(binder.widget(control(form, "txtRate")))->text().trimmed(); };

        // The user's scroll: the box shows the rate the slider tells.
        d.scroll(static_cast<ui::ScrollBar&>(control(form, "scrRate")), 2401);
        binder.sync();
        EXPECT_EQ(box(), QStringLiteral("12.005"));
        EXPECT_EQ(rate->text(QAccessible::Value), box());
        EXPECT_EQ(rate->valueInterface()->currentValue().toDouble(), box().toDouble());

        // Set through the interface, as a listener's tool sets it: the box and the term follow.
        rate->valueInterface()->setCurrentValue(12.5);
        binder.sync();
        EXPECT_EQ(box(), QStringLiteral("12.50"));
        EXPECT_EQ(rate->text(QAccessible::Value), QStringLiteral("12.50"));
        QAccessibleInterface* term = read(form, "scrMonth");
        ASSERT_TRUE(term && term->valueInterface());
        term->valueInterface()->setCurrentValue(40);
        binder.sync();
        const int years = static_cast<QLabel*>(binder.widget(control(form, c.years)))->text().trimmed().toInt();
        const int months = static_cast<QLabel*>(binder.widget(control(form, c.months)))->text().trimmed().toInt();
        EXPECT_EQ(12 * years + months, 40);
        EXPECT_EQ(term->valueInterface()->currentValue().toInt(), 40);
        EXPECT_EQ(term->text(QAccessible::Value), QStringLiteral("3 Yr 4 Mn"));  // as the labels show it
        d.desktop.unload(form);
    }
}

// The note under the kinds opens the calculator: a button named as it reads, not a box to
// edit named for its frame.
TEST_F(Heard, TheEquationsNoteIsAButtonThatOpensTheCalculator)
{
    ui::Form& form = open(window::frmEqtns);
    QAccessibleInterface* note = read(form, "txtCompex");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->role(), QAccessible::Button);
    EXPECT_EQ(note->text(QAccessible::Name),
              static_cast<QLineEdit*>(binder.widget(control(form, "txtCompex")))->text().simplified());
    EXPECT_FALSE(note->state().editable);
    EXPECT_EQ(note->editableTextInterface(), nullptr);
    ASSERT_TRUE(note->actionInterface() &&
                note->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    ASSERT_EQ(d.desktop.existing(window::KavoCalc), nullptr);
    note->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(d.desktop.existing(window::KavoCalc), nullptr);
}

// Each kind chosen in turn: every name the listener hears in the window is heard once.
TEST_F(Heard, EachEquationKindIsHeardOnce)
{
    ui::Form& form = open(window::frmEqtns);
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        d.click(control(form, "optEqn", kind));
        binder.sync();
        std::map<QString, int> names;
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c); w && w->isVisible() && c->kind() == ui::Kind::OptionButton)
                if (QAccessibleInterface* i = heard(w); showing(i))
                    ++names[i->text(QAccessible::Name)];
        EXPECT_EQ(names.size(), 4u);
        for (const auto& [name, times] : names)
            EXPECT_EQ(times, 1) << name.toStdString();
        // The one heard as chosen is the chosen kind.
        const QString chosen = static_cast<QAbstractButton*>(binder.widget(control(form, "optEqn", kind)))->text();
        int checked = 0;
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c); w && w->isVisible() && c->kind() == ui::Kind::OptionButton)
                if (QAccessibleInterface* i = heard(w); showing(i) && i->state().checked) {
                    ++checked;
                    EXPECT_EQ(i->text(QAccessible::Name), chosen.simplified());
                }
        EXPECT_EQ(checked, 1);
    }
}

// Every window as it opens and in the states that show other controls: a caption a control
// shows begins its name; a label that shows nothing still has a name, one no other such
// label of the window has unless its own tool tip gives it.
TEST_F(Heard, EveryNameBeginsWithWhatTheScreenShows)
{
    struct State {
        const char* window;
        const char* name;
        std::function<void(ui::Form&)> reach;
    };
    std::vector<State> states;
    for (const char* name : window::all)
        states.push_back({name, "as it opens", nullptr});
    const auto clicking = [this](const char* control, int index) {
        return [this, control, index](ui::Form& form) { d.click(this->control(form, control, index)); };
    };
    states.push_back({window::frmConver, "a pair chosen", [this](ui::Form& form) {
                          d.clickCell(static_cast<ui::Grid&>(control(form, "Table")), 3, 1);
                      }});
    states.push_back({window::frmConver, "temperatures", clicking("optChoice", 1)});
    for (int kind = 2; kind <= 4; ++kind)
        states.push_back({window::frmEqtns, "another kind", clicking("optEqn", kind)});
    // Results shown: a value comes first in its name.
    const auto typing = [this](std::vector<std::tuple<const char*, int, const char*>> typed, const char* key) {
        return [this, typed, key](ui::Form& form) {
            for (const auto& [box, index, text] : typed)
                d.type(static_cast<ui::TextBox&>(control(form, box, index)), text);
            d.click(control(form, key));
        };
    };
    states.push_back({window::frmBond, "computed", typing({{"txtAmount", -1, "1000"}}, "cmdCalculate")});
    states.push_back({window::frmGye, "computed",
                      typing({{"txtBBB", 1, "1000000"}, {"txtBBB", 2, "12"}, {"txtBBB", 3, "10"}}, "cmdCalc")});
    states.push_back({window::frmStatistics, "computed", typing({{"txtBBB", 1, "5"}, {"txtBBB", 2, "7"}}, "cmdCalc")});
    states.push_back({window::KavoSum, "three columns", clicking("optSign", 6)});
    states.push_back({window::KavoSum, "a relation", clicking("optSign", 1)});
    int named = 0;
    for (const State& state : states) {
        SCOPED_TRACE(std::string(state.window) + " " + state.name);
        ui::Form& form = open(state.window);
        if (state.reach)
            state.reach(form);
        binder.sync();
        std::map<QString, std::string> emptyLabels;
        for (auto& [which, text] : shownTexts(form)) {
            const ui::Control* c = nullptr;
            for (const ui::Control* each : form.controls())
                if (label(*each) == which)
                    c = each;
            ASSERT_NE(c, nullptr) << which;
            QAccessibleInterface* i = heard(binder.widget(*c));
            if (!showing(i) || c->kind() == ui::Kind::TextBox)
                continue;
            const QString shown = drawn(text.endsWith(QLatin1String(" (checked)")) ? text.chopped(10) : text);
            const QString name = i->text(QAccessible::Name);
            if (!shown.isEmpty()) {
                ++named;
                EXPECT_TRUE(name.startsWith(shown, Qt::CaseInsensitive))
                    << which << " shows \"" << shown.toStdString() << "\", heard \"" << name.toStdString() << "\"";
            } else if (c->kind() == ui::Kind::Label) {
                EXPECT_FALSE(name.isEmpty()) << which;
                // Its own tool tip may name a row of like labels; a caption names one.
                const bool ownTip = name == i->text(QAccessible::Description).simplified();
                const auto [at, fresh] = emptyLabels.emplace(name, which);
                EXPECT_TRUE(fresh || ownTip)
                    << which << " and " << at->second << " are both heard as \"" << name.toStdString() << "\"";
            }
        }
        d.desktop.unload(form);
    }
    EXPECT_GT(named, 300);
}

// A box, cell or empty label is heard by what the screen shows for it: the unit after it, its
// column's heading and row's number, its letter in the kind's form, its own caption.
TEST_F(Heard, ABoxOrCellIsHeardAsTheScreenNamesIt)
{
    {
        SCOPED_TRACE("units");
        ui::Form& form = open(window::frmConver);
        d.clickCell(static_cast<ui::Grid&>(control(form, "Table")), 3, 1);  // foot = cm
        binder.sync();
        for (const auto& [box, unit] : {std::pair{"txtAA", "lblAA"}, std::pair{"txtBB", "lblBB"}}) {
            EXPECT_NE(onScreen(form, unit), QStringLiteral("unit A"));
            EXPECT_EQ(name(form, box), onScreen(form, unit)) << box;
        }
        EXPECT_EQ(name(form, "txtAA"), QStringLiteral("foot"));
        EXPECT_EQ(name(form, "txtBB"), QStringLiteral("cm"));
    }
    {
        SCOPED_TRACE("chart");
        ui::Form& form = open(window::KavoSum);
        EXPECT_EQ(name(form, "txtAAA", 13), QStringLiteral("BBB 1"));
        for (int cell : {1, 12, 13, 24})
            EXPECT_EQ(name(form, "txtAAA", cell), onScreen(form, "lblDebit", cell <= 12 ? 14 : 0) + " " +
                                                       onScreen(form, "Label1", (cell - 1) % 12));
        EXPECT_EQ(name(form, "lblAmt", 1), onScreen(form, "lblDebit", 14) + " " + onScreen(form, "Label1", 12));
        EXPECT_EQ(name(form, "lblAmt", 0), onScreen(form, "optTtl"));  // the bottom line is the total
        d.click(control(form, "optSign", 6));
        binder.sync();
        EXPECT_EQ(name(form, "txtAAA", 30), onScreen(form, "lblThird") + " " + onScreen(form, "txtMonth", 30));
        EXPECT_EQ(name(form, "txtAAA", 13), onScreen(form, "lblDebit", 0) + " " + onScreen(form, "txtMonth", 13));
    }
    {
        SCOPED_TRACE("equations");
        ui::Form& form = open(window::frmEqtns);
        struct Row {
            int kind, box;
            const char* name;
        };
        for (const Row& row : {Row{1, 1, "a"}, Row{1, 3, "c"}, Row{2, 4, "d"}, Row{3, 3, "c₁"}, Row{3, 5, "a₂"},
                               Row{3, 7, "c₂"}, Row{4, 4, "d₁"}, Row{4, 8, "d₂"}, Row{4, 12, "d₃"}, Row{1, 2, "b"}}) {
            SCOPED_TRACE(row.box);
            d.click(control(form, "optEqn", row.kind));
            binder.sync();
            EXPECT_EQ(name(form, "txtBBB", row.box), QString::fromUtf8(row.name));
            const QString form_ = onScreen(form, "optEqn", row.kind);  // the form the kind shows holds it
            EXPECT_TRUE(form_.contains(QString::fromUtf8(row.name)) || row.kind == 4) << form_.toStdString();
        }
    }
    struct Empty {
        const char* window;
        const char* control;
        int index;
        const char* name;
    };
    for (const Empty& e : {Empty{window::frmBond, "lblMonth", -1, "Mn"}, Empty{window::frmAuto, "lblMonth", -1, "Mn"},
                           Empty{window::frmGye, "lblAAA", 3, "Each Proportinal Payment 3"},
                           Empty{window::frmGye, "lblAAA", 14, "Each Proportinal Payment 14"},
                           Empty{window::frmGye, "lblAAA", 0, "Total Payment"},
                           Empty{window::frmBond, "lblAPY2", -1, "Annual P. Yield"}}) {
        SCOPED_TRACE(std::string(e.window) + "." + e.control);
        ui::Form& form = open(e.window);
        ASSERT_TRUE(onScreen(form, e.control, e.index).isEmpty());
        EXPECT_EQ(name(form, e.control, e.index), QString::fromUtf8(e.name));
    }
}

// The conversion slider tells the readings the screen shows beside it, at its start, a
// milestone and a position between; the term sliders the term as its labels show it.
TEST_F(Heard, ASliderTellsTheTextTheScreenShows)
{
    ui::Form& form = open(window::frmConver);
    auto& bar = static_cast<ui::ScrollBar&>(control(form, "HscrAll"));
    QAccessibleInterface* slider = read(form, "HscrAll");
    ASSERT_NE(slider, nullptr);
    const auto readings = [&] { return onScreen(form, "lblFP") + " = " + onScreen(form, "lblKM"); };
    EXPECT_EQ(slider->text(QAccessible::Value), readings());
    d.click(control(form, "optChoice", 1));  // temperatures, from 68 degF
    binder.sync();
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("68. degF = 20.0 degC"));
    // Its number and range are in degF, as shown: from -40 degF (at its Min) to 212 degF.
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toDouble(), 68.0);
    EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), -40.0);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toDouble(), 212.0);
    slider->valueInterface()->setCurrentValue(100.0);  // as a listener's tool sets it
    binder.sync();
    EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), "100.0 degF = 37.8 degC");
    for (int at : {1, 150, 256}) {
        d.scroll(bar, at);
        binder.sync();
        EXPECT_EQ(slider->text(QAccessible::Value), readings()) << at;
    }
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("212. degF = 100. degC"));
    d.click(control(form, "optChoice", 2));  // pounds: a milestone whose first reading ends in "="
    binder.sync();
    d.scroll(bar, 641);
    binder.sync();
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("2000 pound 907.2 kg = 1 short ton"));
    EXPECT_EQ(slider->valueInterface()->currentValue().toDouble(), 2000.0);
    EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), 1.0 / 16);  // "1 ounce"
    EXPECT_EQ(slider->valueInterface()->maximumValue().toDouble(), 2204.6);    // "2204.6 pound"

    for (const char* window : {window::frmLoan, window::frmAnnuity, window::frmPresent, window::frmBond, window::frmAuto}) {
        SCOPED_TRACE(window);
        ui::Form& finance = open(window);
        const char* years = std::string(window) == window::frmPresent ? "lblYear" : "lblYears";
        for (const char* slider_ : {"scrYear", "scrMonth"}) {
            auto& term = static_cast<ui::ScrollBar&>(control(finance, slider_));
            d.scroll(term, term.Value() + (std::string(slider_) == "scrYear" ? 2 : -5));
            binder.sync();
            const QString shown = onScreen(finance, years) + " Yr " + onScreen(finance, "lblMonth") + " Mn";
            EXPECT_EQ(read(finance, slider_)->text(QAccessible::Value), shown) << slider_;
            EXPECT_EQ(read(finance, "scrMonth")->valueInterface()->currentValue().toInt(),
                      12 * onScreen(finance, years).toInt() + onScreen(finance, "lblMonth").toInt());
        }
        d.desktop.unload(finance);
    }
}

}  // namespace
