// The unit conversion window drawn by the binder on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include "support/artifacts.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "units/frmConver.h"
#include "units/windows.h"

using units::frmConver;

namespace {

class ConversionWidgets : public ::testing::Test {
protected:
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    frmConver& w = open();

private:
    frmConver& open()
    {
        binder.quit = [] {};
        units::registerUnitWindows(d.desktop);
        d.desktop.show(frmConver::Name);
        return *d.desktop.form<frmConver>(frmConver::Name);
    }
};

}  // namespace

TEST_F(ConversionWidgets, TheGridOpensAtItsFirstCategories)
{
    binder.sync();
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    // Filling the notes through the current cell must not leave the view scrolled to the last one.
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(ConversionWidgets, TheTabKeyOutOfABoxKeepsBothValues)
{
    d.clickCell(w.Table, 3, 1);  // foot = 30.48 cm
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    QApplication::processEvents();
    const struct {
        ui::TextBox* box;
        Qt::Key key;
        const char *feet, *centimetres;
    } cases[] = {
        {&w.txtAA, Qt::Key_Tab, "12", "365.76"},
        {&w.txtAA, Qt::Key_Backtab, "12", "365.76"},
        {&w.txtBB, Qt::Key_Tab, "0.833333", "25.4"},
        {&w.txtBB, Qt::Key_Backtab, "0.833333", "25.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->name() + (c.key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        d.type(*c.box, c.box == &w.txtAA ? c.feet : c.centimetres);
        binder.sync();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, binder.widget(*c.box));
        QKeyEvent press(QEvent::KeyPress, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(focused, &press);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), focused);
        EXPECT_EQ(w.txtAA.Text(), c.feet);
        EXPECT_EQ(w.txtBB.Text(), c.centimetres);
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ConversionWidgets, TheWindowShowsItsGridBoxesAndLabelsWhole)
{
    d.click(w.optCoun[1]);
    d.clickCell(w.Table, 3, 1);
    d.type(w.txtAA, "2");
    d.keyPress(w, ui::keys::Return);
    binder.sync();
    QWidget* window = binder.window(w);
    ASSERT_NE(window, nullptr);
    const auto& twips = binder.twips();
    EXPECT_EQ(window->size(), QSize(twips.px(w.ScaleWidth()), twips.px(w.ScaleHeight())));
    for (const ui::Control* c : w.controls()) {
        if (!c->reachable() || (c->kind() == ui::Kind::Label && c->Caption().empty()))
            continue;
        QWidget* widget = binder.widget(*c);
        ASSERT_NE(widget, nullptr) << c->name();
        // The grid is designed 15 twips wider than the window: one pixel of its border.
        const QRect inside = widget->parentWidget()->rect().adjusted(0, 0, c == &w.Table ? 1 : 0, 0);
        EXPECT_TRUE(inside.contains(widget->geometry())) << c->name() << c->index();
    }
    // The unit labels are as wide as their captions, so " feet " shows whole.
    EXPECT_EQ(w.lblAA.Caption(), " feet ");
    QWidget* label = binder.widget(w.lblAA);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(w.lblAA.Caption())));
    // Every row of notes is in view; only the columns scroll.
    auto* grid = qobject_cast<QTableView*>(binder.widget(w.Table));
    ASSERT_NE(grid, nullptr);
    EXPECT_LE(grid->rowViewportPosition(11) + grid->rowHeight(11), grid->viewport()->height());
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    window->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("conversion.png")));
}

TEST_F(ConversionWidgets, TheLongestSliderReadingsShowWhole)
{
    d.click(w.optChoice[2]);
    d.scroll(w.HscrAll, 641);
    binder.sync();
    for (const ui::Label* reading : {&w.lblFP, &w.lblKM}) {
        QWidget* label = binder.widget(*reading);
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(reading->Caption())))
            << reading->name();
    }
    binder.window(w)->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("conversion-slider.png")));
}
