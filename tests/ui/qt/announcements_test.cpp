// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears when a window has news away from the focus: the result of "=",
// the solve's caption and the roots it stored, the equations' verdict, the loan's note. Each
// is a notification that shows with the news as its name; the focus stays where it was.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>
#include <string>
#include <vector>

#include "program_windows.h"
#include "window_names.h"

namespace {

// What a screen reader's bridge is told when a widget shows or takes the focus: Qt sends the
// bridge its ObjectShow and Focus events from these (and hands no event to a test's handler
// under the offscreen platform, whose accessibility is never active).
class Listener : public QObject {
public:
    Listener() { qApp->installEventFilter(this); }
    ~Listener() override { qApp->removeEventFilter(this); }

    // The names of the notifications shown since the last look.
    std::vector<std::string> shown;
    // The widgets that took the focus since the last look.
    std::vector<const QWidget*> focused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Show)
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
                i && i->role() == QAccessible::Notification)
                shown.push_back(i->text(QAccessible::Name).toStdString());
        if (event->type() == QEvent::FocusIn)
            focused.push_back(widget);
        return false;
    }
};

class Announced : public testsupport::ProgramWindowsTest {
protected:
    // Clicks each control in turn, each shown when its click ends, as the events come.
    void press(ui::Form& form, const std::vector<std::pair<const char*, int>>& keys)
    {
        for (const auto& [name, index] : keys) {
            d.click(control(form, name, index));
            binder.sync();
        }
    }
    // The news told since the last look; the focus never went to a notification.
    std::vector<std::string> news()
    {
        for (const QWidget* w : listener.focused) {
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w))) {
                EXPECT_NE(i->role(), QAccessible::Notification);
            }
        }
        listener.focused.clear();
        return std::exchange(listener.shown, {});
    }
    void forget() { news(); }

    Listener listener;
};

using News = std::vector<std::string>;

TEST_F(Announced, EqualsTellsTheSumAndTheDisplayChangesAsText)
{
    ui::Form& calc = open(window::KavoCalc);
    QWidget* display = binder.widget(control(calc, "Readout"));
    // The display reads as read-only text a reader can review; each digit is heard as that
    // text changing, not as news.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(display);
    ASSERT_TRUE(shown && shown->textInterface());
    const auto text = [&] { return shown->textInterface()->text(0, shown->textInterface()->characterCount()); };
    EXPECT_TRUE(shown->state().readOnly);
    EXPECT_FALSE(shown->state().editable);
    const std::pair<std::pair<const char*, int>, const char*> typed[] = {
        {{"Number", 1}, "1"}, {{"Number", 2}, "12"}, {{"Operator", 0}, "12"}, {{"Number", 3}, "3"}};
    for (const auto& [key, after] : typed) {
        press(calc, {key});
        EXPECT_EQ(text(), after);
    }
    EXPECT_EQ(news(), News{});
    ui::Control& equals = control(calc, "Operator", 2);
    press(calc, {{"Operator", 2}});
    EXPECT_EQ(news(), News{"15"});
    EXPECT_EQ(calc.ActiveControl(), &equals);
    EXPECT_EQ(text(), "15");

    // The same result again is told again; CA's cleared display on the way too.
    press(calc, {{"Cancel", -1}});
    EXPECT_EQ(news(), News{"0"});
    press(calc, {{"Number", 1}, {"Number", 2}, {"Operator", 0}, {"Number", 3}, {"Operator", 2}});
    EXPECT_EQ(news(), News{"15"});

    // The notice never takes the focus, nor a click.
    for (QWidget* w : binder.window(calc)->findChildren<QWidget*>())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w); i && i->role() == QAccessible::Notification) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(w->testAttribute(Qt::WA_TransparentForMouseEvents));
            EXPECT_TRUE(w->size().isEmpty());
        }
}

// T² - 4 = 0, typed as a formula.
const std::vector<std::pair<const char*, int>> FormulaKeys = {
    {"cmdTeqn", -1}, {"cmdTform", -1}, {"cmdT", -1}, {"Squar", -1}, {"Operator", 1}, {"Number", 4}, {"Operator", 2}};

// Solve tells the caption the formula line shows and the roots 2 and -2 in memories 1 and 2,
// in one notice.
TEST_F(Announced, TheSolveTellsItsCaptionAndTheRootsItStored)
{
    ui::Form& calc = open(window::KavoCalc);
    press(calc, FormulaKeys);
    forget();
    press(calc, {{"cmdTsolve", -1}});
    const QString caption = QString::fromStdString(control(calc, "lblFormula").Caption()).simplified();
    EXPECT_TRUE(caption.endsWith("Ans T from Mem # 1 : 2 Ans.")) << caption.toStdString();
    EXPECT_EQ(news(), News{(caption + "\nMemory 1 = 2\nMemory 2 = -2").toStdString()});
}

// "=" at T = 3 after T = 1 (f -3, then 5) stores the root 2 between them quietly: told with f.
TEST_F(Announced, ARootEqualsStoredIsTold)
{
    ui::Form& calc = open(window::KavoCalc);
    press(calc, FormulaKeys);
    press(calc, {{"cmdTvalue", -1}, {"Number", 1}, {"Operator", 2}, {"cmdTvalue", -1}, {"Number", 3}});
    forget();
    press(calc, {{"Operator", 2}});
    EXPECT_EQ(news(), News{"5\nMemory 1 = 2"});
}

// x² + 1 = 0: the verdict line and the answers, written beside the Solve button.
TEST_F(Announced, TheEquationsVerdictIsTold)
{
    ui::Form& form = open(window::frmEqtns);
    d.click(control(form, "optEqn", 1));
    binder.sync();
    const char* typed[] = {"1", "0", "1"};
    for (int n = 1; n <= 3; ++n)
        d.type(static_cast<ui::TextBox&>(control(form, "txtBBB", n)), typed[n - 1], &control(form, "cmdCalc"));
    binder.sync();
    forget();
    press(form, {{"cmdCalc", -1}});
    const News told = news();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(told[0]).endsWith("Note 2 Imaginary Num.")) << told[0];
}

// In the interest-only mode no interest carries no loan: the amount box says so, away from
// the payment typed.
TEST_F(Announced, TheLoansNoteIsTold)
{
    ui::Form& form = open(window::frmLoan);
    ui::Control& calculate = control(form, "cmdCalculate");
    d.type(static_cast<ui::TextBox&>(control(form, "txtRate")), "10", &calculate);
    d.click(control(form, "cmdAmor"));
    d.scroll(static_cast<ui::ScrollBar&>(control(form, "scrRate")), 9);
    binder.sync();
    forget();
    d.type(static_cast<ui::TextBox&>(control(form, "txtPay")), "1000", &calculate);
    binder.sync();
    ASSERT_EQ(static_cast<ui::TextBox&>(control(form, "txtAmount")).Text(), " not applied ");
    const News told = news();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(told[0]).split('\n').contains("not applied")) << told[0];
}

}  // namespace
