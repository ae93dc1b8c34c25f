// A print device aimed at a named queue reaches that queue or the preview, never the default
// printer: that is how tests print without putting paper in a printer at someone's desk.
#include <gtest/gtest.h>

#include <QSizeF>
#include <vector>

#include "ui/qt/print_device.h"

TEST(PrintQueueDevice, AMissingQueueGoesToThePreviewNotTheDefaultPrinter)
{
    ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& doc) { previewed.push_back(doc); };
    device.print(ui::Document{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}}}});
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pages.size(), 1u);
    EXPECT_EQ(previewed[0].pages[0].size(), 1u);
    // Laid out as without a printer: Letter inside quarter-inch margins.
    EXPECT_EQ(QSizeF(device.pageWidth(), device.pageHeight()), QSizeF(8, 10.5) * ui::TwipsPerInch);
}
