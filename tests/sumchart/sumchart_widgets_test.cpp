// The summation chart drawn by the binder on Qt's offscreen platform: numbers seen whole in
// the cells and totals, the Tab order, and a picture of a filled chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include "sumchart/KavoSum.h"
#include "sumchart/windows.h"
#include "support/artifacts.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "ui/qt/widgets.h"

using sumchart::KavoSum;

namespace {

class SumChartWidgets : public ::testing::Test {
protected:
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    KavoSum& w = open();

    void enter(int i, const char* text)
    {
        d.type(w.txtAAA[i], text);
        d.click(w.cmdCalc);
    }

private:
    KavoSum& open()
    {
        binder.quit = [] {};
        sumchart::registerSumChartWindows(d.desktop);
        d.desktop.show(KavoSum::Name);
        return *d.desktop.form<KavoSum>(KavoSum::Name);
    }
};

}  // namespace

TEST_F(SumChartWidgets, TheWidestNumbersShowWholeInsideTheWindow)
{
    for (int i = 1; i <= 12; ++i)
        enter(i, "99999999999999999");
    enter(13, "-100000000000000000");
    d.click(w.optBal);
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    const auto& twips = binder.twips();
    EXPECT_EQ(window->width(), twips.px(w.ScaleWidth()));
    for (int i : {1, 12, 13}) {
        auto* edit = dynamic_cast<ui::qt::EditWidget*>(binder.widget(w.txtAAA[i]));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->shownText(), edit->text()) << i;
        EXPECT_TRUE(window->rect().contains(edit->geometry())) << i;
    }
    for (int c = 0; c <= 2; ++c) {
        auto* label = dynamic_cast<ui::qt::LabelWidget*>(binder.widget(w.lblAmt[c]));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), label->caption()) << c;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width()) << c;
        EXPECT_TRUE(window->rect().contains(label->geometry())) << c;
    }
    EXPECT_EQ(w.lblAmt[0].Caption(), "1,299,999,999,999,999,988.");
    window->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("sumchart-full.png")));
}

TEST_F(SumChartWidgets, TabGoesThroughTheCellsThenCalcNeverToASpareBox)
{
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), binder.widget(w.txtAAA[1]));
    for (int next = 2; next <= 25; ++next) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        QApplication::processEvents();
        const ui::Control* expected = next <= 24 ? static_cast<ui::Control*>(&w.txtAAA[next]) : &w.cmdCalc;
        EXPECT_EQ(w.ActiveControl(), expected) << next;
    }
    for (int step = 0; step < 12; ++step) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        QApplication::processEvents();
        EXPECT_NE(w.ActiveControl(), &w.txtAAA[0]);
        EXPECT_NE(w.ActiveControl(), &w.txtAAA[37]);
    }
    EXPECT_TRUE(d.messages().empty());
}
