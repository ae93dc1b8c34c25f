// The review bar on real widgets: a former calculation shown in its colour, the bar's count.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "app/artwork.h"
#include "calc/engine/kavocalc.h"
#include "calc/windows.h"
#include "shell/windows.h"
#include "support/artifacts.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

using calc::KavoCalc;

TEST(CalculatorWindow, ReviewShowsAFormerCalculationWhole)
{
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    artwork::registerAll(pictures);
    ui::qt::Binder binder{d.desktop, pictures};
    binder.quit = [] {};
    shell::registerShellWindows(d.desktop);
    calc::registerCalcWindows(d.desktop);
    d.desktop.show(KavoCalc::Name);
    auto& k = *d.desktop.form<KavoCalc>(KavoCalc::Name);
    // 1234.5 X 2 =, then 7 + 8 =, and back to the first.
    for (ui::Button* key : {&k.Number[1], &k.Number[2], &k.Number[3], &k.Number[4], &k.cmdDeci, &k.Number[5],
                            &k.Operator[3], &k.Number[2], &k.Operator[2], &k.Number[7], &k.Operator[0], &k.Number[8],
                            &k.Operator[2]})
        d.click(*key);
    d.scroll(k.ScrForm, 2);
    binder.sync();
    ASSERT_EQ(k.lblFormula.Caption(), " 1234.5 X 2 =");

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const auto* formula = qobject_cast<QLabel*>(binder.widget(k.lblFormula));
    const auto* display = qobject_cast<QLabel*>(binder.widget(k.Readout));
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(formula->isVisible());
    EXPECT_FALSE(binder.widget(k.frameSlide)->isVisible());  // the slide does not cover it
    EXPECT_EQ(formula->text(), QString(" 1234.5 X 2 ="));
    EXPECT_EQ(display->text(), QString("2469"));
    EXPECT_LE(display->fontMetrics().horizontalAdvance(display->text()), display->contentsRect().width());
    const auto* count = qobject_cast<QLineEdit*>(binder.widget(k.txtScroll));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QString("2"));
    window->grab().save(QString::fromStdString(testsupport::artifactPath("calculator-review.png")));
}
