// The calculator window drawn by the binder on Qt's offscreen platform, at its load size.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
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

namespace {

QColor pixelAt(const QImage& image, const ui::qt::Twips& twips, int x, int y)
{
    return image.pixelColor(twips.px(x), twips.px(y));
}

}  // namespace

TEST(CalculatorWindow, RendersItsKeypadInViewAndTheRestBelow)
{
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    artwork::registerAll(pictures);
    ui::qt::Binder binder{d.desktop, pictures};
    binder.quit = [] {};
    shell::registerShellWindows(d.desktop);
    calc::registerCalcWindows(d.desktop);
    d.desktop.show(KavoCalc::Name);
    binder.sync();
    auto& k = *d.desktop.form<KavoCalc>(KavoCalc::Name);

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const auto& twips = binder.twips();
    EXPECT_EQ(window->size(), QSize(twips.px(k.ScaleWidth()), twips.px(k.ScaleHeight())));
    const int visibleHeight = window->height();

    // The keypad from Copy at (240, 240) to the bottom row at Top 4800 lies in view...
    const QRect copy = binder.widget(k.cmdCopy)->geometry();
    EXPECT_EQ(copy.topLeft(), QPoint(twips.px(240), twips.px(240)));
    for (const ui::Control* key : {static_cast<ui::Control*>(&k.cmdOctal), static_cast<ui::Control*>(&k.cmdTeqn)}) {
        const QRect r = binder.widget(*key)->geometry();
        EXPECT_EQ(r.top(), twips.px(4800)) << key->name();
        EXPECT_LE(r.bottom(), visibleHeight) << key->name();
    }
    // ...while CE and Del lie below the visible part of the window.
    for (const ui::Control* key : {static_cast<ui::Control*>(&k.CancelEntry), static_cast<ui::Control*>(&k.cmdDelete)})
        EXPECT_GE(binder.widget(*key)->geometry().top(), visibleHeight) << key->name();

    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), window->size());
    // The window's ground and the display in the first calculation's colours.
    EXPECT_EQ(pixelAt(image, twips, 120, 120), QColor(0x88, 0xFF, 0x88));
    const QColor display = pixelAt(image, twips, k.Readout.Left() + 200, k.Readout.Top() + 100);
    EXPECT_EQ(display, QColor(0xBB, 0xFF, 0xBB));
    image.save(QString::fromStdString(testsupport::artifactPath("calculator.png")));
}

// The second display line sizes to its text and shows it whole beside the keypad.
TEST(CalculatorWindow, ShowsTheNumberViewWhole)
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
    for (ui::Button* key : {&k.Number[2], &k.cmdDeci, &k.Number[3], &k.Number[7], &k.Number[5]})
        d.click(*key);
    d.click(k.cmdFract);
    d.click(k.cmdFract);
    binder.sync();
    ASSERT_EQ(k.lblRead2.Caption(), " Bin: 0.011 ");

    QWidget* window = binder.window(k);
    ASSERT_NE(window, nullptr);
    const QRect line = binder.widget(k.lblRead2)->geometry();
    EXPECT_TRUE(binder.widget(k.lblRead2)->isVisible());
    // Right-aligned beside the view keys, over the formula line.
    EXPECT_LE(line.right(), binder.widget(k.cmdFract)->geometry().left());
    EXPECT_GE(line.left(), binder.widget(k.lblFormula)->geometry().left());
    EXPECT_LE(line.bottom(), window->height());
    const auto* shown = qobject_cast<QLabel*>(binder.widget(k.lblRead2));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString(" Bin: 0.011 "));  // whole, not cut
    window->grab().save(QString::fromStdString(testsupport::artifactPath("calculator-binary-view.png")));
}
