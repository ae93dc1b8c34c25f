// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printer's text columns, current position and documents.
#include <gtest/gtest.h>

#include "support/faulty_paper.h"
#include "support/print_pages.h"
#include "support/test_desktop.h"

using namespace ui;

namespace {

const TextOp& textAt(const Page& page, size_t i)
{
    return std::get<TextOp>(page.at(i));
}

}  // namespace

TEST(Printer, TabColumnsSeparatorsAndLineEnds)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();
    p.setFontSize(10);  // FixedMetrics: 100 twips a column, 240 a line
    p.CurrentY = 1000;
    p.Print({"Rate", Tab{20}, "10. %"});
    p.Print({"A", Sep::Semicolon});
    p.Print({"B", Sep::Comma, "C"});
    p.Print({"long text here", Tab{3}, "next line"});
    p.Print({Spc{2}, "x", Sep::Semicolon});
    EXPECT_DOUBLE_EQ(p.CurrentX, 300);
    p.EndDoc();

    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const Page& page = d.printDevice.documents[0].pages.at(0);
    const struct {
        const char* text;
        double x, y;
    } expected[] = {
        {"Rate", 0, 1000}, {"10. %", 1900, 1000}, {"A", 0, 1240}, {"B", 100, 1240},
        {"C", 1400, 1240}, {"long text here", 0, 1480}, {"next line", 200, 1720}, {"x", 200, 1960},
    };
    ASSERT_EQ(page.size(), std::size(expected));
    for (size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(textAt(page, i).text, expected[i].text);
        EXPECT_DOUBLE_EQ(textAt(page, i).x, expected[i].x) << expected[i].text;
        EXPECT_DOUBLE_EQ(textAt(page, i).y, expected[i].y) << expected[i].text;
        EXPECT_EQ(textAt(page, i).font.Size, 10);
    }
}

TEST(Printer, RightAlignedTextsEndAtTheirEdgeAndNeverTouch)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();
    p.setFontSize(10);  // FixedMetrics: 100 twips a character
    p.printRightAligned(500, "12");
    p.printRightAligned(1500, "1,234.50");
    p.printRightAligned(1600, "999");  // no room left: a blank after the figure before
    p.Print();
    p.printRightAligned(100, "wide");  // no further left than the line's start
    EXPECT_DOUBLE_EQ(p.CurrentX, 400);
    p.Print();
    p.EndDoc();

    const Page& page = d.printDevice.documents.at(0).pages.at(0);
    const struct {
        const char* text;
        double x, y;
    } expected[] = {{"12", 300, 0}, {"1,234.50", 700, 0}, {"999", 1600, 0}, {"wide", 0, 240}};
    ASSERT_EQ(page.size(), std::size(expected));
    for (size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(textAt(page, i).text, expected[i].text);
        EXPECT_DOUBLE_EQ(textAt(page, i).x, expected[i].x) << expected[i].text;
        EXPECT_DOUBLE_EQ(textAt(page, i).y, expected[i].y) << expected[i].text;
    }
}

TEST(Printer, LinesAndPointsMoveTheCurrentPositionAndKeepThePen)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();
    p.DrawWidth = 4;
    p.DrawStyle = 2;
    p.Line(100, 200, 300, 400, 0x0000FF);
    EXPECT_DOUBLE_EQ(p.CurrentX, 300);
    EXPECT_DOUBLE_EQ(p.CurrentY, 400);
    p.PSet(50, 60);
    EXPECT_DOUBLE_EQ(p.CurrentX, 50);
    p.Circle(500, 500, 100);
    EXPECT_DOUBLE_EQ(p.CurrentY, 500);
    p.Print({"after"});
    const auto& line = std::get<LineOp>(p.ops().at(0));
    EXPECT_EQ(line.width, 4);
    EXPECT_EQ(line.style, 2);
    EXPECT_EQ(line.color, 0x0000FFu);
    EXPECT_EQ(std::get<PointOp>(p.ops().at(1)).color, p.ForeColor);
    // Text begins at the current position the circle left.
    EXPECT_DOUBLE_EQ(textAt(p.ops(), 3).x, 500);
    EXPECT_EQ(p.DrawWidth, 4);
}

TEST(Printer, PagesGoOutAtEndDoc)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();
    p.EndDoc();  // nothing drawn: no document
    EXPECT_TRUE(d.printDevice.documents.empty());
    p.Print({"page 1"});
    p.NewPage();
    EXPECT_DOUBLE_EQ(p.CurrentY, 0);
    p.Print({"page 2"});
    EXPECT_TRUE(d.printDevice.documents.empty());
    p.EndDoc();
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    EXPECT_EQ(d.printDevice.documents[0].pages.size(), 2u);
    EXPECT_FALSE(p.pending());
}

// A page goes to the device as it was drawn, not copied: a graph's printout holds tens of
// thousands of points, and a copy of them doubled the time its print took.
TEST(Printer, PagesGoToTheDeviceWithoutACopy)
{
    struct Device : testsupport::RecordingPrintDevice {
        std::vector<const DrawOp*> received;
        void print(const Document& document) override
        {
            for (const Page& page : document.pages)
                received.push_back(page.data());
        }
    } device;
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    Desktop desktop(Services{dialogs, clipboard, device, help, metrics});
    Printer& p = desktop.printer();
    std::vector<const DrawOp*> drawn;
    for (int page = 0; page < 2; ++page) {
        for (int x = 0; x < 1000; ++x)
            p.PSet(x, page);
        drawn.push_back(p.ops().data());
        if (page == 0)
            p.NewPage();
    }
    p.EndDoc();
    EXPECT_EQ(device.received, drawn);
}

// Text that would run past the printable area's bottom starts a new page at the same column,
// so no line is lost off the paper; drawings and a user scale are left where they are.
TEST(Printer, ALineThatPassesTheBottomGoesOnANewPage)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();
    const double line = p.TextHeight();
    const auto perPage = static_cast<int>(d.printDevice.pageHeight() / line);
    for (int i = 0; i < perPage; ++i)
        p.Print({Tab{5}, "line"});
    p.Print({Tab{5}, "next", Sep::Semicolon});
    p.Print({"same line"});
    p.Line(0, 0, 10, 10);
    p.EndDoc();
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const auto& pages = d.printDevice.documents[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), static_cast<size_t>(perPage));
    const double lastY = textAt(pages[0], pages[0].size() - 1).y;
    EXPECT_LE(lastY + line, d.printDevice.pageHeight());
    EXPECT_EQ(textAt(pages[1], 0).text, "next");
    EXPECT_DOUBLE_EQ(textAt(pages[1], 0).y, 0);
    EXPECT_DOUBLE_EQ(textAt(pages[1], 0).x, textAt(pages[0], 0).x);
    EXPECT_EQ(textAt(pages[1], 1).text, "same line");
    EXPECT_DOUBLE_EQ(textAt(pages[1], 1).y, 0);
    EXPECT_EQ(pages[1].size(), 3u);
}

TEST(Printer, APageNotEndedGoesOutWhenTheProgramEnds)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingPrintDevice device;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    {
        Desktop desktop(Services{dialogs, clipboard, device, help, metrics});
        desktop.printer().PSet(1, 1);
        EXPECT_TRUE(device.documents.empty());
    }
    ASSERT_EQ(device.documents.size(), 1u);
    EXPECT_EQ(device.documents[0].pages.at(0).size(), 1u);
}

TEST(Canvas, UserScaleMapsToTwips)
{
    testsupport::TestDesktop d;
    Printer& p = d.desktop.printer();  // 11520 x 15120 twips
    p.Scale(-10, 10, 10, -10);
    p.Line(-10, 10, 10, -10);
    p.Scale(0, 0, 0, 5);  // no extent: ignored
    p.PSet(0, 0);
    const auto& line = std::get<LineOp>(p.ops().at(0));
    EXPECT_DOUBLE_EQ(line.x1, 0);
    EXPECT_DOUBLE_EQ(line.y1, 0);
    EXPECT_DOUBLE_EQ(line.x2, 11520);
    EXPECT_DOUBLE_EQ(line.y2, 15120);
    EXPECT_DOUBLE_EQ(std::get<PointOp>(p.ops().at(1)).x, 5760);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 20);
}

// The paper device's rule, on a print system that fails where a case says: the user is told
// once what became of the document, and every page that missed the paper is in the preview.
TEST(PaperDevice, TellsOnceWhatBecameOfTheDocument)
{
    using Queue = PaperDevice::Queue;
    const std::string preview = PaperDevice::PreviewText;
    const struct Case {
        const char* name;
        void (*setUp)(testsupport::FaultyPaper&);
        std::string message;
        MsgIcon icon;
        bool printed;  // a job with all three pages was handed in
    } cases[] = {
        {"ready", [](testsupport::FaultyPaper&) {}, PaperDevice::PrintedText, MsgIcon::Information, true},
        {"stopped queue", [](testsupport::FaultyPaper& p) { p.queue.state = Queue::Stopped; },
         PaperDevice::HeldText, MsgIcon::Exclamation, true},
        {"queue not accepting",
         [](testsupport::FaultyPaper& p) { p.queue = {Queue::Unavailable, PaperDevice::NotAccepting}; },
         preview + PaperDevice::NotAccepting, MsgIcon::Exclamation, false},
        {"server unreachable",
         [](testsupport::FaultyPaper& p) { p.queue = {Queue::Unavailable, PaperDevice::Unreachable}; },
         preview + PaperDevice::Unreachable, MsgIcon::Exclamation, false},
        {"no printer, no reason given", [](testsupport::FaultyPaper& p) { p.queue.state = Queue::Unavailable; },
         preview + PaperDevice::NoPrinter, MsgIcon::Exclamation, false},
        {"start fails", [](testsupport::FaultyPaper& p) { p.failBegin = true; },
         preview + PaperDevice::StartFailed, MsgIcon::Exclamation, false},
        {"second page cannot begin", [](testsupport::FaultyPaper& p) { p.failNewPageAt = 2; },
         preview + PaperDevice::PageFailed + "2.", MsgIcon::Exclamation, false},
        {"third page cannot be drawn", [](testsupport::FaultyPaper& p) { p.failPaintAt = 3; },
         preview + PaperDevice::PageFailed + "3.", MsgIcon::Exclamation, false},
        {"job refused", [](testsupport::FaultyPaper& p) { p.refuse = PaperDevice::NotAccepting; },
         preview + PaperDevice::NotAccepting, MsgIcon::Exclamation, false},
    };
    const Document document{{Page{PointOp{1, 1, colors::Black, 1}}, Page{PointOp{2, 2, colors::Black, 1}},
                             Page{PointOp{3, 3, colors::Black, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs dialogs;
        testsupport::FaultyPaper paper;
        paper.setDialogs(&dialogs);
        c.setUp(paper);
        paper.print(document);
        EXPECT_EQ(dialogs.messages, (std::vector<Message>{{c.message, PaperDevice::Title, c.icon}}));
        if (c.printed) {
            ASSERT_EQ(paper.jobs.size(), 1u);
            EXPECT_EQ(paper.jobs[0].size(), 3u);
            EXPECT_TRUE(paper.previewed.empty());
        } else {
            EXPECT_TRUE(paper.jobs.empty());
            ASSERT_EQ(paper.previewed.size(), 1u);
            EXPECT_EQ(paper.previewed[0].pages.size(), 3u);
            EXPECT_EQ(preview + paper.previewReasons.at(0), c.message);
        }
    }
}

// A device that fails in the middle of a document drops what it began, so that no half job
// prints; the next document starts afresh.
TEST(PaperDevice, AFailedDocumentIsAbortedAndTheNextOnePrints)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::FaultyPaper paper;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    Desktop desktop(Services{dialogs, clipboard, paper, help, metrics});
    Printer& p = desktop.printer();
    paper.failNewPageAt = 2;
    p.Print({"one"});
    p.NewPage();
    p.Print({"two"});
    p.EndDoc();
    EXPECT_EQ(paper.aborted, 1);
    EXPECT_TRUE(paper.jobs.empty());
    ASSERT_EQ(paper.previewed.size(), 1u);
    EXPECT_EQ(testsupport::texts(paper.previewed[0].pages.at(1)).at(0).text, "two");

    paper.failNewPageAt = 0;
    p.Print({"again"});
    p.EndDoc();
    ASSERT_EQ(paper.jobs.size(), 1u);
    EXPECT_EQ(testsupport::texts(paper.jobs[0].at(0)).at(0).text, "again");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, PaperDevice::PrintedText);
}
