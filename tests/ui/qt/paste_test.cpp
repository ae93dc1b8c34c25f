// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paste on real widgets through the Qt clipboard service: a clipboard whose owner stopped
// answering holds a paste up about a second, and one that cannot be read, holds megabytes or
// holds bytes that are no text gives the paste's own refusal at once, losing nothing typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/windows.h"
#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "finance/annuity.h"
#include "finance/gye.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance/windows.h"
#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/services.h"
#include "ui/qt/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
using ui::qt::QtClipboard;
using namespace std::chrono_literals;

constexpr qsizetype TenMegabytes = qsizetype{10} << 20;
// A paste held up by a frozen owner ends with its patience; the slack is a loaded machine's,
// far below Qt's own waits of 10 and 15 seconds.
constexpr auto Slack = QtClipboard::Patience + 4s;

// What the clipboard gives when read, as QtClipboard's reader sees it.
using Source = std::function<std::optional<QByteArray>(QClipboard::Mode, Clock::time_point)>;

// An owner that stopped answering, read as the X reader reads it: nothing comes before the
// deadline.
std::optional<QByteArray> frozenOwner(QClipboard::Mode, Clock::time_point deadline)
{
    std::this_thread::sleep_until(deadline);
    return std::nullopt;
}

Source holding(QByteArray bytes)
{
    return [bytes = std::move(bytes)](QClipboard::Mode, Clock::time_point) { return bytes; };
}

QByteArray randomBytes(qsizetype size)
{
    std::mt19937 random(20261215);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// The windows on real widgets over a desktop whose clipboard is the Qt service, its reader
// standing in for the system's clipboard.
class Paste : public ::testing::Test {
protected:
    Paste()
    {
        binder.quit = [] {};
        calc::registerCalcWindows(desktop);
        sumchart::registerSumChartWindows(desktop);
        statistics::registerStatisticsWindows(desktop);
        finance::registerFinanceWindows(desktop);
        equations::registerEquationWindows(desktop);
    }

    void showWindow(const std::string& name)
    {
        desktop.show(name);
        binder.sync();
        binder.window(*desktop.form<ui::Form>(name))->activateWindow();
        QApplication::processEvents();
    }

    template <class W>
    W& show()
    {
        showWindow(W::Name);
        return *desktop.form<W>(W::Name);
    }

    // A number box of each window that has its own paste rule, their windows open; the
    // finance window's at FinanceBox.
    static constexpr size_t FinanceBox = 2;
    std::array<ui::TextBox*, 4> numberBoxes()
    {
        auto& sum = show<sumchart::KavoSum>();
        auto& stat = show<statistics::frmStatistics>();
        auto& present = show<finance::frmPresent>();
        auto& eqn = show<equations::frmEqtns>();
        return {&sum.txtAAA[1], &stat.txtBBB[1], &present.txtAmount, &eqn.txtBBB[1]};
    }

    // The box's widget, focused, holding `typed` with the caret at its end.
    ui::qt::EditWidget* boxHolding(ui::TextBox& box, const char* typed)
    {
        auto* edit = dynamic_cast<ui::qt::EditWidget*>(binder.widget(box));
        if (!edit)
            return nullptr;
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        testsupport::sendKey(edit, Qt::Key_Delete);
        for (const char* c = typed; *c; ++c)
            testsupport::sendKey(edit, *c, QString(QChar(*c)));
        return edit;
    }

    // Runs the paste and returns how long it took.
    static Clock::duration timed(const std::function<void()>& paste)
    {
        const Clock::time_point start = Clock::now();
        paste();
        return Clock::now() - start;
    }

    Source source = holding({});
    std::vector<Clock::duration> patience;  // each read's time to its deadline
    testsupport::ScriptedDialogs dialogs;
    QtClipboard clipboard{[this](QClipboard::Mode mode, Clock::time_point deadline) {
        patience.push_back(deadline - Clock::now());
        return source(mode, deadline);
    }};
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics}};
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{desktop, pictures};
};

void ctrlV(QWidget* w) { testsupport::sendKey(w, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier); }

// The box's context menu opened and its Paste chosen, as a user's right click does.
void pasteFromMenu(QWidget* w)
{
    bool chosen = false;
    QTimer::singleShot(0, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("&Paste") && action->isEnabled()) {
                chosen = true;
                action->trigger();
            }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &event);
    EXPECT_TRUE(chosen) << "no Paste in the menu";
}

}  // namespace

// Each kind of box pastes what the clipboard service reads, by the keys and by its menu.
TEST_F(Paste, EveryBoxPastesThroughTheClipboardService)
{
    source = holding("25");
    struct Route {
        const char* name;
        void (*paste)(QWidget*);
    };
    const Route routes[] = {{"Ctrl+V", ctrlV},
                            {"Shift+Insert", [](QWidget* w) { testsupport::sendKey(w, Qt::Key_Insert, {}, Qt::ShiftModifier); }},
                            {"the menu", pasteFromMenu}};
    const std::array<ui::TextBox*, 4> boxes = numberBoxes();
    for (ui::TextBox* box : boxes)
        for (const Route& route : routes) {
            SCOPED_TRACE(box->form().name() + " " + route.name);
            ui::qt::EditWidget* edit = boxHolding(*box, "1");
            ASSERT_NE(edit, nullptr);
            patience.clear();
            route.paste(edit);
            EXPECT_EQ(edit->text(), QStringLiteral("125"));
            EXPECT_EQ(box->Text(), "125");
            EXPECT_EQ(patience.size(), 1u);
        }
}

// An owner that stopped answering: the calculator's Paste refuses as for an empty clipboard,
// a finance box gives its refusal of what is no number, and each box stays as the user left
// it, about a second after the paste began.
TEST_F(Paste, AFrozenOwnerHoldsAPasteUpAboutASecondOnly)
{
    source = frozenOwner;
    auto& k = show<calc::KavoCalc>();
    QWidget* calcKey = binder.widget(k.Operator[4]);
    ASSERT_NE(calcKey, nullptr);
    calcKey->setFocus();
    const Clock::duration calcTook = timed([&] { ctrlV(calcKey); });
    EXPECT_GE(calcTook, QtClipboard::Patience);
    EXPECT_LT(calcTook, Slack);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.at(0).text, calc::text::NotNumeric);
    EXPECT_EQ(k.Readout.Caption(), "0");
    ASSERT_EQ(patience.size(), 1u);
    EXPECT_LE(patience[0], QtClipboard::Patience);
    EXPECT_GT(patience[0], QtClipboard::Patience / 2);
    dialogs.messages.clear();

    const std::array<ui::TextBox*, 4> boxes = numberBoxes();
    for (ui::TextBox* box : boxes)
        for (void (*paste)(QWidget*) : {ctrlV, pasteFromMenu}) {
            SCOPED_TRACE(box->form().name());
            ui::qt::EditWidget* edit = boxHolding(*box, "7");
            ASSERT_NE(edit, nullptr);
            const Clock::duration took = timed([&] { paste(edit); });
            EXPECT_GE(took, QtClipboard::Patience);
            EXPECT_LT(took, Slack);
            EXPECT_EQ(edit->text(), QStringLiteral("7"));
            EXPECT_EQ(box->Text(), "7");
            if (box == boxes[FinanceBox]) {
                ASSERT_EQ(dialogs.messages.size(), 1u);
                EXPECT_EQ(dialogs.messages[0].text, finance::text::NumbersOnly);
                EXPECT_EQ(dialogs.messages[0].icon, ui::MsgIcon::Exclamation);
            } else {
                EXPECT_TRUE(dialogs.messages.empty());
            }
            dialogs.messages.clear();
        }
}

// A paste into a finance box whose clipboard owner gave no answer says so with the box's own
// refusal of what is no number, by each of the keys and the menu, and the box keeps what was
// typed. The owner's silence is read at once here; its patience is the test above's.
TEST_F(Paste, AFinanceBoxSaysWhenTheClipboardOwnerDoesNotAnswer)
{
    source = [](QClipboard::Mode, Clock::time_point) { return std::optional<QByteArray>(); };
    auto& present = show<finance::frmPresent>();
    auto& annuity = show<finance::frmAnnuity>();
    auto& loan = show<finance::frmLoan>();
    auto& gye = show<finance::frmGye>();
    const struct {
        ui::TextBox* box;
        const char* refusal;
    } cases[] = {
        {&present.txtRate, finance::text::RateNotNumeric}, {&present.txtAmount, finance::text::NumbersOnly},
        {&annuity.txtPay, finance::text::NumbersOnly},     {&loan.txtAmount, finance::text::NumbersOnly},
        {&gye.txtBBB[1], " Please Enter Number Only ! "},
    };
    void (*const routes[])(QWidget*) = {
        ctrlV, [](QWidget* w) { testsupport::sendKey(w, Qt::Key_Insert, {}, Qt::ShiftModifier); }, pasteFromMenu};
    for (const auto& c : cases)
        for (void (*paste)(QWidget*) : routes) {
            SCOPED_TRACE(c.box->form().name() + " " + c.box->name());
            showWindow(c.box->form().name());
            ui::qt::EditWidget* edit = boxHolding(*c.box, "7");
            ASSERT_NE(edit, nullptr);
            dialogs.messages.clear();
            paste(edit);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, c.refusal);
            EXPECT_EQ(dialogs.messages[0].icon, ui::MsgIcon::Exclamation);
            EXPECT_EQ(edit->text(), QStringLiteral("7"));
            EXPECT_EQ(c.box->Text(), "7");
        }
}

// What the clipboard may hold besides a number: the calculator's Paste answers as documented,
// a box takes the text as Qt's own paste would or, with nothing usable, stays as it was. What
// a 10 MB paste costs is bench_paste's.
TEST_F(Paste, AnyClipboardGivesTheValueOrTheRefusalAndKeepsWhatWasTyped)
{
    QByteArray number = "2.5";
    number += QByteArray(TenMegabytes, ' ');
    QByteArray blanksAround(TenMegabytes / 2, ' ');
    const QByteArray tooBigAround = blanksAround + "1E300" + blanksAround;
    blanksAround += "-4" + blanksAround;
    struct Case {
        const char* name;
        Source source;
        const char* message;  // the calculator's, empty when it takes the value
        const char* display;
        // What the box shows after the paste: its own "7" and what fitted after it.
        std::function<QString()> box;
        bool unanswered = false;  // the owner did not answer: a finance box says so
    };
    const QString seven = QStringLiteral("7");
    // A line box holds 32767 characters, as Qt's own paste fills it.
    const auto filled = [](QChar c) { return QStringLiteral("7") + QString(32766, c); };
    const Case cases[] = {
        {"no clipboard", [](QClipboard::Mode, Clock::time_point) { return std::optional<QByteArray>(); },
         calc::text::NotNumeric, "0", [&] { return seven; }, true},
        {"empty", holding({}), calc::text::NotNumeric, "0", [&] { return seven; }},
        {"10 MB of letters", holding(QByteArray(TenMegabytes, 'x')), calc::text::NotNumeric, "0",
         [&] { return filled(QLatin1Char('x')); }},
        // Beyond the range of a Double, it reads as no number at all.
        {"10 MB of digits", holding(QByteArray(TenMegabytes, '9')), calc::text::NotNumeric, "0",
         [&] { return filled(QLatin1Char('9')); }},
        {"10 MB of bytes that are no text", holding(randomBytes(TenMegabytes)), calc::text::NotNumeric, "0",
         [&] { return seven; }},
        {"a number before 10 MB of blanks", holding(number), "", "2.5",
         [&] { return QStringLiteral("72.5") + QString(32763, QLatin1Char(' ')); }},
        {"a number amid 10 MB of blanks", holding(blanksAround), "", "-4",
         [&] { return filled(QLatin1Char(' ')); }},
        {"a number too big amid 10 MB of blanks", holding(tooBigAround),
         " Beyond/Below Control   ! ", "0", [&] { return filled(QLatin1Char(' ')); }},
        {"more than the service takes", holding(QByteArray(QtClipboard::MaxText + 1, '1')), calc::text::NotNumeric,
         "0", [&] { return seven; }},
    };
    auto& k = show<calc::KavoCalc>();
    const std::array<ui::TextBox*, 4> boxes = numberBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source = c.source;
        dialogs.messages.clear();
        show<calc::KavoCalc>();
        ui::input::click(k.Cancel);
        QWidget* calcKey = binder.widget(k.Operator[4]);
        calcKey->setFocus();
        ctrlV(calcKey);
        EXPECT_EQ(k.Readout.Caption(), c.display);
        if (*c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        // A refused text is not kept: the hidden buffer holds at most what was taken.
        EXPECT_LE(k.txtCopy.Text().size(), 3u);
        dialogs.messages.clear();
        for (ui::TextBox* box : boxes) {
            SCOPED_TRACE(box->form().name());
            showWindow(box->form().name());
            ui::qt::EditWidget* edit = boxHolding(*box, "7");
            ASSERT_NE(edit, nullptr);
            ctrlV(edit);
            EXPECT_EQ(edit->text().size(), c.box().size());
            EXPECT_TRUE(edit->text() == c.box());
            EXPECT_TRUE(box->Text() == c.box().toStdString());
            if (c.unanswered && box == boxes[FinanceBox]) {
                ASSERT_EQ(dialogs.messages.size(), 1u);
                EXPECT_EQ(dialogs.messages[0].text, finance::text::NumbersOnly);
            } else {
                EXPECT_TRUE(dialogs.messages.empty());
            }
            dialogs.messages.clear();
        }
    }
}
