// Escape on real widgets: every window that the keyboard works closes by it, as its Exit
// does (after the question where Exit asks one) or, with no Exit, as its close box does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "app/windows.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "window_names.h"

namespace {

class EscapeKey : public testsupport::ProgramWindowsTest {};

const char* const ClosedByEscape[] = {window::frmLoan,  window::frmAuto,       window::frmPresent, window::frmBond,
                                      window::frmAnnuity, window::frmGye,    window::frmEqtns,   window::frmStatistics,
                                      window::frmConver};

}  // namespace

TEST_F(EscapeKey, ClosesEachWindowWhereverTheFocusIs)
{
    for (const char* name : ClosedByEscape) {
        SCOPED_TRACE(name);
        // Where the window opens it, and on the next control Tab reaches.
        for (int tabs : {0, 1}) {
            ui::Form& form = open(name);
            ASSERT_TRUE(activated(form));
            for (int i = 0; i < tabs; ++i)
                testsupport::pressTab();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
            EXPECT_FALSE(form.Loaded()) << tabs;
            binder.sync();
            QWidget* window = binder.window(form);
            EXPECT_TRUE(!window || !window->isVisible()) << tabs;
        }
    }
    EXPECT_TRUE(d.messages().empty());
}

// The summation chart's Exit asks first: No keeps it open, Yes closes it.
TEST_F(EscapeKey, AsksFirstWhereTheWindowsExitAsks)
{
    ui::Form& chart = open(window::KavoSum);
    ASSERT_TRUE(activated(chart));
    d.dialogs.answers.push_back(ui::MsgResult::No);
    testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_TRUE(chart.Loaded());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].buttons, ui::MsgButtons::YesNo);
    ASSERT_TRUE(activated(chart));
    d.dialogs.answers.push_back(ui::MsgResult::Yes);
    testsupport::pressKey(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(chart.Loaded());
    EXPECT_EQ(d.messages().size(), 2u);
}
