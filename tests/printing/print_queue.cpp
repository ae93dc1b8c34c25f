// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printing/print_queue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <variant>

#include <array>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>

#include "support/artifacts.h"

namespace printing {

ToolRun runTool(const QString& program, const QStringList& arguments, int seconds)
{
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& a : arguments)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::array<int, 2> out{}, err{};
    if (::pipe(out.data()) != 0)
        return {false, {}, QStringLiteral("no pipe")};
    if (::pipe(err.data()) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {false, {}, QStringLiteral("no pipe")};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Both read as they come, so that neither pipe fills while the other waits.
    QByteArray said[2];
    std::array<pollfd, 2> ends{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    QElapsedTimer waited;
    waited.start();
    int open = 2;
    while (open > 0 && waited.elapsed() < seconds * 1000LL) {
        if (::poll(ends.data(), ends.size(), 1000) < 0)
            break;
        for (size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].fd < 0 || !(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                said[i].append(buffer, n);
            } else {
                ::close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0)
            ::close(end.fd);
    int status = 0;
    if (child > 0 && open > 0) {
        ::kill(child, SIGKILL);  // past its time
        ::waitpid(child, &status, 0);
        return {false, QString::fromLocal8Bit(said[0]), QStringLiteral("still running after %1 s").arg(seconds)};
    }
    if (child > 0)
        ::waitpid(child, &status, 0);
    const bool succeeded = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {succeeded, QString::fromLocal8Bit(said[0]), QString::fromLocal8Bit(said[1])};
}


namespace {

constexpr int WaitSeconds = 120;  // for a job or a tool; a page takes seconds

// Runs a tool and returns what it wrote; records a failure when it cannot run or fails.
std::optional<QString> run(const QString& program, const QStringList& arguments)
{
    ToolRun r = runTool(program, arguments, WaitSeconds);
    if (!r.succeeded) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed: "
                      << r.errors.toStdString();
        return std::nullopt;
    }
    return std::move(r.output);
}

// The box around the dark pixels (ink) within an area of the image.
QRect inkBox(const QImage& image, const QRect& within)
{
    QRect box;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A pixel of a filled area of colour: neither grey nor white, and like its eight neighbours.
bool solidColour(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    const int spread = std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
    if (spread < 48)
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!image.valid(x + dx, y + dy) || image.pixel(x + dx, y + dy) != c)
                return false;
    return true;
}

}  // namespace

bool closeColour(QRgb a, QRgb b)
{
    constexpr int Tolerance = 24;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

QueueDevice::QueueDevice(const QString& queue) : queue_(queue)
{
    queue_.headlessPreview = [this](const ui::Document&) { ++previewed; };
}

void QueueDevice::print(const ui::Document& document)
{
    documents.push_back(document);
    queue_.setDialogs(dialogs_);
    queue_.print(document);
}

QueueDesktop::QueueDesktop(const QString& queue)
    : printDevice(queue), desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics})
{
}

void PrintQueueTest::SetUp()
{
    queue = qEnvironmentVariable("VANTOREL_TEST_PRINTER");
    outFolder = qEnvironmentVariable("VANTOREL_TEST_PRINTER_OUT");
    if (queue.isEmpty() || outFolder.isEmpty())
        GTEST_SKIP() << "no print queue: VANTOREL_TEST_PRINTER names one and VANTOREL_TEST_PRINTER_OUT the "
                        "folder its PDFs land in (.ci/run sets up a CUPS PDF queue)";
    ASSERT_FALSE(QPrinterInfo::printerInfo(queue).isNull()) << "no print queue named " << queue.toStdString();
    lock_ = ::open(testsupport::artifactPath("print-queue.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
    before_ = pdfsWaiting();
    d = std::make_unique<QueueDesktop>(queue);
}

void PrintQueueTest::TearDown()
{
    d.reset();
    if (lock_ >= 0)
        ::close(lock_);  // and the lock with it
}

QStringList PrintQueueTest::pdfsWaiting() const
{
    return QDir(outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

std::string PrintQueueTest::takePdf(const std::string& name)
{
    if (d->printDevice.previewed > 0) {
        ADD_FAILURE() << "the queue " << queue.toStdString() << " did not take the document";
        return {};
    }
    if (d->dialogs.messages.empty() || d->dialogs.messages.back().text != ui::PaperDevice::PrintedText)
        ADD_FAILURE() << "the user was not told that the printout went to the printer";
    QElapsedTimer waited;
    waited.start();
    QStringList added;
    for (;;) {
        // The job has left the queue when lpstat lists none: its PDF is then whole.
        const auto jobs = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        if (!jobs)
            return {};
        added.clear();
        for (const QString& file : pdfsWaiting())
            if (!before_.contains(file))
                added << file;
        if (jobs->trimmed().isEmpty() && !added.isEmpty())
            break;
        if (waited.elapsed() > WaitSeconds * 1000) {
            ADD_FAILURE() << "no PDF came out of " << queue.toStdString() << " into " << outFolder.toStdString()
                          << " within " << WaitSeconds << " s; jobs: " << jobs->toStdString();
            return {};
        }
        QThread::msleep(200);
    }
    EXPECT_EQ(added.size(), 1) << added.join(' ').toStdString();
    const QString source = QDir(outFolder).filePath(added.first());
    const QString kept = QString::fromStdString(testsupport::artifactPath(name));
    QFile::remove(kept);
    if (!QFile::copy(source, kept)) {
        ADD_FAILURE() << "cannot copy " << source.toStdString() << " to " << kept.toStdString();
        return {};
    }
    QFile::remove(source);
    before_ = pdfsWaiting();
    return kept.toStdString();
}

QRectF PrintQueueTest::paper() const
{
    const QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    return printer.pageLayout().fullRect(QPageLayout::Point);
}

QRectF PrintQueueTest::printable() const
{
    const QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

QPoint PrintQueueTest::pixel(double x, double y) const
{
    const QPointF origin = printable().topLeft() * Dpi / 72.0;
    return QPointF(origin.x() + x * Dpi / ui::TwipsPerInch, origin.y() + y * Dpi / ui::TwipsPerInch).toPoint();
}

QImage PrintQueueTest::pageImage(const std::string& pdf, int page)
{
    const QString number = QString::number(page);
    QString stem = QString::fromStdString(pdf);
    stem.chop(4);  // ".pdf"
    stem += QStringLiteral("-page") + number;
    if (!run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                                          QStringLiteral("-png"), QString::fromStdString(pdf), stem}))
        return {};
    QImage image(stem + QStringLiteral(".png"));
    EXPECT_FALSE(image.isNull()) << stem.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

std::vector<PrintQueueTest::PdfWord> PrintQueueTest::pdfWords(const std::string& pdf, int page)
{
    const QString number = QString::number(page);
    const auto html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                                        QStringLiteral("-l"), number, QString::fromStdString(pdf),
                                                        QStringLiteral("-")});
    if (!html)
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    for (auto it = word.globalMatch(*html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                       m.captured(5)});
    }
    return out;
}

void PrintQueueTest::expectPrintedAsDrawn(const std::string& pdf, const ui::Document& document)
{
    ASSERT_FALSE(pdf.empty());
    const auto info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(info);
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                           .match(*info);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(*info);
    ASSERT_TRUE(pages.hasMatch() && size.hasMatch()) << info->toStdString();
    ASSERT_EQ(pages.captured(1).toULongLong(), document.pages.size());
    EXPECT_NEAR(size.captured(1).toDouble(), paper().width(), 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), paper().height(), 1.0);

    const QPoint origin = pixel(0, 0);
    const QSize area = (printable().size() * Dpi / 72.0).toSize();
    const double scale = Dpi / double(ui::TwipsPerInch);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const ui::Page& page = document.pages[i];
        const QImage printed = pageImage(pdf, static_cast<int>(i) + 1);
        ASSERT_FALSE(printed.isNull());

        // Each text alone, drawn by the renderer, against the ink the PDF shows around it.
        for (const auto& op : page) {
            const auto* text = std::get_if<ui::TextOp>(&op);
            if (!text)
                continue;
            const QRect drawn = inkBox(ui::qt::QtPrintDevice::renderPage({op}, area, scale), QRect({}, area));
            if (drawn.isEmpty())
                continue;
            const QRect ink = inkBox(printed, drawn.translated(origin).adjusted(-4, -4, 4, 4)).translated(-origin);
            EXPECT_FALSE(ink.isEmpty()) << text->text;
            if (ink.isEmpty())
                continue;
            EXPECT_LE(std::abs(ink.left() - drawn.left()), 2) << text->text;
            // The raster renderer and the PDF round each glyph's advance their own way, which
            // adds up along a line: a pixel more for every 20 characters.
            EXPECT_LE(std::abs(ink.right() - drawn.right()), 2 + static_cast<int>(text->text.size()) / 20)
                << text->text;
            EXPECT_LE(std::abs(ink.top() - drawn.top()), 2) << text->text;
            EXPECT_LE(std::abs(ink.bottom() - drawn.bottom()), 2) << text->text;
        }

        // Every filled area of colour, pixel by pixel (one pixel of play).
        const QImage drawn = ui::qt::QtPrintDevice::renderPage(page, area, scale);
        int coloured = 0, matched = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (!solidColour(drawn, x, y))
                    continue;
                ++coloured;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const QPoint p = QPoint(x + dx, y + dy) + origin;
                        found = printed.valid(p) && closeColour(printed.pixel(p), drawn.pixel(x, y));
                    }
                matched += found;
            }
        EXPECT_GE(matched, coloured * 95 / 100) << matched << " of " << coloured << " coloured pixels";
    }
}

}  // namespace printing
