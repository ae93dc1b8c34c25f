// The statistics window drawn by the binder on Qt's offscreen platform, at its design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "statistics/frmStatistics.h"
#include "statistics/windows.h"
#include "support/artifacts.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

using statistics::frmStatistics;

namespace {

class StatisticsWidgets : public ::testing::Test {
protected:
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    frmStatistics& w = open();

    // Types each text into the focused cell and presses Enter.
    void enter(const std::vector<std::string>& texts)
    {
        for (const std::string& t : texts) {
            auto* cell = dynamic_cast<ui::TextBox*>(w.ActiveControl());
            ASSERT_NE(cell, nullptr);
            d.type(*cell, t);
            d.keyPress(w, ui::keys::Return);
        }
    }

    void expectInsideTheirFrames()
    {
        binder.sync();
        QWidget* window = binder.window(w);
        ASSERT_NE(window, nullptr);
        const auto& twips = binder.twips();
        EXPECT_EQ(window->size(), QSize(twips.px(w.ScaleWidth()), twips.px(w.ScaleHeight())));
        for (const ui::Control* c : w.controls()) {
            // The two extra cells and their labels lie beyond the frame on purpose.
            const bool beyond = (c->name() == "txtBBB" || c->name() == "lblCCC") && (c->index() == 0 || c->index() == 21);
            if (!c->reachable() || beyond)
                continue;
            if (c->kind() == ui::Kind::Label && c->Caption().empty())
                continue;
            QWidget* widget = binder.widget(*c);
            ASSERT_NE(widget, nullptr) << c->name();
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << c->name() << c->index();
        }
    }

private:
    frmStatistics& open()
    {
        binder.quit = [] {};
        statistics::registerStatisticsWindows(d.desktop);
        d.desktop.show(frmStatistics::Name);
        return *d.desktop.form<frmStatistics>(frmStatistics::Name);
    }
};

}  // namespace

TEST_F(StatisticsWidgets, TheDataAndResultsFitInsideTheirFrames)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9", "", "-12345.5", "99999.25", "123456"});
    d.type(w.txtAim[2], "3", &w.cmdCalc);
    d.type(w.txtAim[3], "-9999999", &w.cmdCalc);
    d.click(w.cmdCalc);
    EXPECT_TRUE(d.messages().empty());
    expectInsideTheirFrames();
    binder.window(w)->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("statistics-sorted.png")));
    d.click(w.cmdOrder);
    expectInsideTheirFrames();
    binder.window(w)->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("statistics-data.png")));
}

TEST_F(StatisticsWidgets, TheGraphFitsItsCaptionsOverTheWindow)
{
    enter({"2", "4", "4", "4", "5", "5", "7", "9"});
    d.type(w.txtAim[2], "3", &w.cmdCalc);
    d.type(w.txtAim[3], "8", &w.cmdCalc);
    d.click(w.cmdGraph);
    ASSERT_TRUE(w.PicGraph.Visible());
    expectInsideTheirFrames();
    binder.window(w)->grab().toImage().save(QString::fromStdString(testsupport::artifactPath("statistics-graph.png")));
}
