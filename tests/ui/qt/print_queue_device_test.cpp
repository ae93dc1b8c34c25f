// A print device aimed at a named queue reaches that queue or the preview, never the default
// printer: that is how tests print without putting paper in a printer at someone's desk.
#include <gtest/gtest.h>

#include <vector>

#include "print/logo.h"
#include "support/test_desktop.h"
#include "ui/qt/print_device.h"

TEST(PrintQueueDevice, AMissingQueueGoesToThePreviewNotTheDefaultPrinter)
{
    ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    // The page the windows lay out for without a printer: Letter inside quarter-inch margins.
    EXPECT_DOUBLE_EQ(device.pageWidth(), 8 * ui::TwipsPerInch);
    EXPECT_DOUBLE_EQ(device.pageHeight(), 10.5 * ui::TwipsPerInch);

    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& doc) { previewed.push_back(doc); };
    testsupport::FixedMetrics metrics;
    ui::Printer printer(device, metrics);
    print::PubLogo(printer, 0, 0);
    printer.EndDoc();
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pages.size(), 1u);
    EXPECT_FALSE(previewed[0].pages[0].empty());
}
