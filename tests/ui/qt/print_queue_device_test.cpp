// A print device aimed at a named queue reaches that queue or the preview, never the default
// printer: that is how tests print without putting paper in a printer at someone's desk. And
// a preview says why it is there, on the paper the system prints on.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSizeF>
#include <vector>

#include "ui/qt/print_device.h"

namespace {

// The paper the system prints on where no printer takes the pages: the default printer's, and
// without one the locale's custom.
QPageSize systemPaper()
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    return system.isNull() ? ui::qt::localePaper(QLocale::system()) : system.defaultPageSize();
}

const ui::Document TwoPages{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}},
                             ui::Page{ui::PointOp{300, 400, ui::colors::Black, 1}}}};

}  // namespace

TEST(PrintQueueDevice, AMissingQueueGoesToThePreviewNotTheDefaultPrinter)
{
    ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& doc) { previewed.push_back(doc); };
    device.print(ui::Document{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}}}});
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pages.size(), 1u);
    EXPECT_EQ(previewed[0].pages[0].size(), 1u);
    // Laid out as without a printer: the system's paper inside quarter-inch margins.
    const QSizeF paper = systemPaper().size(QPageSize::Inch);
    EXPECT_NEAR(device.pageWidth(), (paper.width() - 0.5) * ui::TwipsPerInch, 1);
    EXPECT_NEAR(device.pageHeight(), (paper.height() - 0.5) * ui::TwipsPerInch, 1);
}

TEST(PrintPreview, SaysNoPrinterIsAvailableAndShowsThePagesOnTheSystemsPaper)
{
    const ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    const ui::qt::PrintPreview preview = device.previewOf(TwoPages);
    ASSERT_TRUE(preview.dialog && preview.printer);
    EXPECT_TRUE(preview.dialog->windowTitle().contains(QStringLiteral("no printer"), Qt::CaseInsensitive))
        << preview.dialog->windowTitle().toStdString();
    const QPageLayout shown = preview.printer->pageLayout();
    EXPECT_TRUE(shown.pageSize().isEquivalentTo(systemPaper())) << shown.pageSize().name().toStdString();
    EXPECT_NEAR(shown.paintRect(QPageLayout::Inch).width() * ui::TwipsPerInch, device.pageWidth(), 1);
    EXPECT_NEAR(shown.paintRect(QPageLayout::Inch).height() * ui::TwipsPerInch, device.pageHeight(), 1);
    // It holds every page.
    auto* pages = preview.dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->updatePreview();
    EXPECT_EQ(pages->pageCount(), 2);
}

TEST(PrintPreview, ThePaperIsTheLocalesCustom)
{
    const struct {
        const char* locale;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {"en_US", QPageSize::Letter}, {"en_CA", QPageSize::Letter}, {"fr_CA", QPageSize::Letter},
        {"es_MX", QPageSize::Letter}, {"en_PH", QPageSize::Letter}, {"de_DE", QPageSize::A4},
        {"en_GB", QPageSize::A4},     {"fr_FR", QPageSize::A4},     {"ja_JP", QPageSize::A4},
        {"en_IN", QPageSize::A4},     {"C", QPageSize::A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::qt::localePaper(QLocale(QString::fromLatin1(c.locale))).id(), c.paper) << c.locale;
}
