// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A print device aimed at a named queue reaches that queue or the preview, never the default
// printer: that is how tests print without putting paper in a printer at someone's desk. And
// a preview says why it is there, on the paper the system prints on.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageLayout>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QSizeF>
#include <QTemporaryDir>
#include <QFile>
#include <vector>

#include "support/test_desktop.h"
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
    testsupport::ScriptedDialogs dialogs;
    device.setDialogs(&dialogs);
    std::vector<ui::Document> previewed;
    device.headlessPreview = [&](const ui::Document& doc) { previewed.push_back(doc); };
    device.print(ui::Document{{ui::Page{ui::PointOp{100, 200, ui::colors::Black, 1}}}});
    // No such queue, or no print server at all: either way the user reads why.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text == std::string(ui::PaperDevice::PreviewText) + ui::PaperDevice::NoPrinter ||
                dialogs.messages[0].text == std::string(ui::PaperDevice::PreviewText) + ui::PaperDevice::Unreachable)
        << dialogs.messages[0].text;
    ASSERT_EQ(previewed.size(), 1u);
    ASSERT_EQ(previewed[0].pages.size(), 1u);
    EXPECT_EQ(previewed[0].pages[0].size(), 1u);
    // Laid out as without a printer: the system's paper inside quarter-inch margins.
    const QSizeF paper = systemPaper().size(QPageSize::Inch);
    EXPECT_NEAR(device.pageWidth(), (paper.width() - 0.5) * ui::TwipsPerInch, 1);
    EXPECT_NEAR(device.pageHeight(), (paper.height() - 0.5) * ui::TwipsPerInch, 1);
}

namespace {

// A PDF file standing in for the printer's paper, whose newPage fails before one page.
class PdfPaper : public QPdfWriter {
public:
    PdfPaper(const QString& file, int failNewPageAt) : QPdfWriter(file), failAt_(failNewPageAt) {}
    bool newPage() override { return ++page_ != failAt_ && QPdfWriter::newPage(); }

private:
    int failAt_;
    int page_ = 1;
};

// The Qt device with CUPS's answers scripted and a PDF for paper; the preview kept, not shown.
struct ScriptedPrinter {
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    testsupport::ScriptedDialogs dialogs;
    ui::qt::QtPrintDevice device{QStringLiteral("Vantorel-scripted")};
    std::vector<ui::Document> previewed;
    int papersOpened = 0;
    ScriptedPrinter(ui::PaperDevice::QueueState queue, int failNewPageAt, std::optional<std::string> refused)
    {
        device.setDialogs(&dialogs);
        device.headlessPreview = [this](const ui::Document& doc) { previewed.push_back(doc); };
        device.queueQuery = [queue](const QString&) { return queue; };
        device.openPaper = [this, failNewPageAt](const QString&) {
            ++papersOpened;
            return std::make_unique<PdfPaper>(pdf, failNewPageAt);
        };
        device.jobRefused = [refused] { return refused; };
    }
};

}  // namespace

// The rule on the Qt device: each queue state and each failing step tells its own message, and
// the preview holds the whole document whenever the paper did not.
TEST(PrintQueueDevice, TellsWhatBecameOfTheDocumentOnEachQueueStateAndFault)
{
    using ui::PaperDevice;
    using Queue = PaperDevice::Queue;
    const std::string preview = PaperDevice::PreviewText;
    const struct {
        const char* name;
        Queue queue;
        const char* reason;  // the queue's
        int failNewPageAt;
        std::optional<std::string> refused;
        std::string message;
        bool onPaper;
    } cases[] = {
        {"ready", Queue::Ready, "", 0, {}, PaperDevice::PrintedText, true},
        {"stopped", Queue::Stopped, "", 0, {}, PaperDevice::HeldText, true},
        {"rejecting", Queue::Unavailable, PaperDevice::NotAccepting, 0, {}, preview + PaperDevice::NotAccepting, false},
        {"no server", Queue::Unavailable, PaperDevice::Unreachable, 0, {}, preview + PaperDevice::Unreachable, false},
        {"second page fails", Queue::Ready, "", 2, {}, preview + PaperDevice::PageFailed + "2.", false},
        {"job refused", Queue::Ready, "", 0, PaperDevice::NotAccepting, preview + PaperDevice::NotAccepting, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrinter printer({c.queue, c.reason}, c.failNewPageAt, c.refused);
        printer.device.print(TwoPages);
        ASSERT_EQ(printer.dialogs.messages.size(), 1u);
        EXPECT_EQ(printer.dialogs.messages[0].text, c.message);
        EXPECT_EQ(printer.dialogs.messages[0].title, PaperDevice::Title);
        EXPECT_EQ(printer.previewed.size(), c.onPaper ? 0u : 1u);
        if (!c.onPaper) {
            EXPECT_EQ(printer.previewed.at(0).pages.size(), 2u);
        } else {
            EXPECT_GT(QFile(printer.pdf).size(), 0);
        }
        if (c.queue == Queue::Unavailable) {
            EXPECT_EQ(printer.papersOpened, 0) << "a queue that takes no job is not tried";
        }
    }
}

// Paper that cannot be opened for drawing: the printer could not start, and the temporary
// folder is not to blame.
TEST(PrintQueueDevice, APrinterThatCannotStartSendsThePagesToThePreview)
{
    ScriptedPrinter printer({}, 0, {});
    printer.device.openPaper = [](const QString&) {
        return std::make_unique<QPdfWriter>(QStringLiteral("/nonexistent-vantorel-folder/paper.pdf"));
    };
    printer.device.print(TwoPages);
    ASSERT_EQ(printer.dialogs.messages.size(), 1u);
    EXPECT_EQ(printer.dialogs.messages[0].text,
              std::string(ui::PaperDevice::PreviewText) + ui::PaperDevice::StartFailed);
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_EQ(printer.previewed[0].pages.size(), 2u);
}

TEST(PrintPreview, ItsTitleSaysWhyThePagesAreThere)
{
    const ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    const std::unique_ptr<QDialog> preview = device.previewOf(TwoPages, ui::PaperDevice::NotAccepting);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print preview: the printer does not accept jobs"));
}

TEST(PrintPreview, SaysNoPrinterIsAvailableAndShowsThePagesOnTheSystemsPaper)
{
    const ui::qt::QtPrintDevice device(QStringLiteral("Vantorel-no-such-queue"));
    const std::unique_ptr<QDialog> dialog = device.previewOf(TwoPages);
    auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog.get());
    ASSERT_TRUE(preview && preview->printer());
    EXPECT_TRUE(preview->windowTitle().contains(QStringLiteral("no printer"), Qt::CaseInsensitive))
        << preview->windowTitle().toStdString();
    const QPageLayout shown = preview->printer()->pageLayout();
    EXPECT_TRUE(shown.pageSize().isEquivalentTo(systemPaper())) << shown.pageSize().name().toStdString();
    EXPECT_NEAR(shown.paintRect(QPageLayout::Inch).width() * ui::TwipsPerInch, device.pageWidth(), 1);
    EXPECT_NEAR(shown.paintRect(QPageLayout::Inch).height() * ui::TwipsPerInch, device.pageHeight(), 1);
    // It holds every page.
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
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
