// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables and graphs out on real widgets: the context menu a right click, the Menu key and
// Shift+F10 open and what a screen reader hears of it, Ctrl+C on a focused box, and a graph
// written as PNG and SVG read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QClipboard>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <cmath>
#include <csignal>
#include <clocale>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "support/qt_window.h"
#include "support/test_desktop.h"
#include "ui/figures.h"
#include "ui/qt/figures_out.h"
#include "ui/qt/widget_units.h"

namespace {

using testsupport::chooseFromMenu;
using testsupport::rightClick;
using testsupport::sendKey;

class Plot : public ui::Form {
public:
    static constexpr const char* Name = "frmPlot";
    explicit Plot(ui::Desktop& d) : ui::Form(d, Name)
    {
        setCaption("Plot");
        setClientSize(7200, 4000);
        offer->table = [this] { return ui::Table{"Plot values", {"x"}, {{ui::plainShown(txtX.Text())}}}; };
        offer->paste = [this](const ui::Values& v, ui::Control&) { pasted = v.inOrder(); };
        graph->picture = [this] { return ui::pictureOf(picPlot, desktop().metrics(), "Plot graph"); };
        txtX.setOffer(offer);
        lblX.setOffer(offer);
        picPlot.setOffer(graph);
    }
    void Form_Load() override
    {
        picPlot.setBackColor(ui::colors::White);
        // A diagonal two pixels wide, and a box in red in the lower right.
        picPlot.DrawWidth = 2;
        picPlot.Line(0, 0, 1500, 1500, ui::colors::Black);
        picPlot.Box(2250, 1500, 2700, 1950, ui::rgb(255, 0, 0), true);
    }

    std::shared_ptr<ui::Offer> offer = std::make_shared<ui::Offer>();
    std::shared_ptr<ui::Offer> graph = std::make_shared<ui::Offer>();
    ui::TextBox txtX{*this, "txtX", {120, 120, 1500, 330}, "1,234.5"};
    ui::Label lblX{*this, "lblX", {120, 600, 1500, 330}, "x"};
    ui::TextBox txtOther{*this, "txtOther", {120, 1080, 1500, 330}};
    ui::DrawingArea picPlot{*this, "picPlot", {2400, 120, 3000, 2100}};
    ui::Label lblTitle{picPlot, "lblTitle", {120, 60, 1800, 300}, "y = x"};
    std::vector<std::string> pasted;
};

void registerPlot(ui::Desktop& d)
{
    d.registerForm(Plot::Name, [](ui::Desktop& desk) { return std::make_unique<Plot>(desk); });
}

class FiguresOut : public testsupport::QtWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(activated(f)); }
    QWidget* widget(const ui::Control& c) const { return binder.widget(c); }

    Plot& f = open<Plot>(registerPlot);
};

TEST_F(FiguresOut, TheMenuOpensByMouseAndKeysAndIsSpokenEntryByEntry)
{
    QWidget* box = widget(f.txtX);
    const std::vector<QString> table{"Copy table", "Save table as CSV\u2026", "Paste values"};

    // A label's menu holds the table's entries; the one chosen runs.
    EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(f.lblX), {5, 5}); }, "Copy table"), table);
    EXPECT_EQ(d.clipboard.text, "x\n1234.5\n");

    // A box's menu holds its own edits first, then the table's.
    const auto boxMenu = chooseFromMenu([&] { rightClick(box, {5, 5}); }, "");
    ASSERT_GE(boxMenu.size(), 3u);
    EXPECT_EQ(std::vector<QString>(boxMenu.end() - 3, boxMenu.end()), table);
    EXPECT_NE(std::find(boxMenu.begin(), boxMenu.end(), QString("Select All")), boxMenu.end());

    // From the keyboard, on the focused box: the Menu key and Shift+F10.
    box->setFocus();
    d.clipboard.text = "7\n8";
    // X gives the Menu key as a keyboard context-menu event first, then as the key.
    const auto menuKey = [&] {
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &asked);
        // One menu answers the key: a second one left open here would be another's.
        QTimer::singleShot(0, box, [] {
            if (QWidget* second = QApplication::activePopupWidget()) {
                ADD_FAILURE() << "the Menu key opened a second menu";
                second->close();
            }
        });
        sendKey(box, Qt::Key_Menu);
    };
    EXPECT_EQ(chooseFromMenu(menuKey, "Paste values").size(), boxMenu.size());
    EXPECT_EQ(f.pasted, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(chooseFromMenu([&] { sendKey(box, Qt::Key_F10, {}, Qt::ShiftModifier); }, "").size(), boxMenu.size());

    // The graph's menu; a box that shows no table keeps only its own edits.
    EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(f.picPlot), {40, 40}); }, ""),
              (std::vector<QString>{"Copy picture", "Save picture\u2026"}));
    const auto other = chooseFromMenu([&] { rightClick(widget(f.txtOther), {5, 5}); }, "");
    EXPECT_EQ(std::find(other.begin(), other.end(), QString("Copy table")), other.end());
    EXPECT_FALSE(other.empty());
}

TEST_F(FiguresOut, CtrlCCopiesTheTableUnlessTextIsSelected)
{
    auto* box = qobject_cast<QLineEdit*>(widget(f.txtX));
    box->setFocus();
    box->deselect();
    sendKey(box, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(d.clipboard.text, "x\n1234.5\n");

    d.clipboard.text.clear();
    box->setSelection(0, 1);
    sendKey(box, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(d.clipboard.text, "") << "the box copied its own selection";
    EXPECT_EQ(QApplication::clipboard()->text(), "1");
}

// The graph as written: the PNG has the window's shape at twice its pixels, with the line
// and box where the window draws them; the SVG parses and holds the caption as text.
TEST_F(FiguresOut, AGraphSavedAsPngAndSvgReadsBackAsTheWindowShowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::qt::QtPictures out;
    for (const char* name : {"/g.png", "/g.svg"}) {
        d.files.answers.push_back((dir.path() + name).toStdString());
        EXPECT_EQ(chooseFromMenu([&] { rightClick(widget(f.picPlot), {40, 40}); }, "Save picture\u2026").size(), 2u);
    }
    ASSERT_EQ(d.pictures.saved.size(), 2u);
    for (const auto& saved : d.pictures.saved)
        ASSERT_EQ(out.save(saved.picture, saved.path, saved.format), "");

    const double k = ui::qt::screenPixelsPerTwip(), ratio = ui::qt::QtPictures::ratio();
    QImage png(dir.path() + "/g.png");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), int(std::ceil(3000 * k * ratio - 1e-9)));
    EXPECT_EQ(png.height(), int(std::ceil(2100 * k * ratio - 1e-9)));
    const QImage shown = widget(f.picPlot)->grab().toImage();
    // Where the window's own drawing is black, red or white, the picture is too.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{750, 750}, {1200, 1200}, {2475, 1725}, {1500, 300}, {2900, 900}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const QColor inPicture = png.pixelColor(int(x * k * ratio), int(y * k * ratio));
        const QPoint onScreen = widget(f.picPlot)->contentsRect().topLeft() + QPoint(int(x * k), int(y * k));
        EXPECT_EQ(inPicture, shown.pixelColor(onScreen));
    }
    EXPECT_EQ(png.pixelColor(int(750 * k * ratio), int(750 * k * ratio)), QColor(Qt::black));
    EXPECT_EQ(png.pixelColor(int(2475 * k * ratio), int(1725 * k * ratio)), QColor(Qt::red));

    // The SVG: the area's size in the window's logical pixels, its viewport cutting what lies
    // beyond; the caption as text; the line and the box as shapes.
    QFile svg(dir.path() + "/g.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList texts, shapes;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == "svg") {
            // Millimetres at 96 pixels to the inch.
            const auto mm = [&](const char* attribute) {
                QString v = xml.attributes().value(attribute).toString();
                EXPECT_TRUE(v.endsWith("mm")) << v.toStdString();
                v.chop(2);
                return v.toDouble() / 25.4 * 96;
            };
            EXPECT_NEAR(mm("width"), std::ceil(3000 * k - 1e-9), 0.01);
            EXPECT_NEAR(mm("height"), std::ceil(2100 * k - 1e-9), 0.01);
            EXPECT_EQ(xml.attributes().value("viewBox").toString().split(' ', Qt::SkipEmptyParts),
                      (QStringList{"0", "0", QString::number(std::ceil(3000 * k - 1e-9)),
                                   QString::number(std::ceil(2100 * k - 1e-9))}));
        } else if (name == "title") {
            EXPECT_EQ(xml.readElementText(), "Plot graph");
        } else if (name == "text") {
            texts << xml.readElementText();
        } else if (QStringList{"path", "polyline", "polygon", "line", "rect", "circle", "ellipse"}.contains(name)) {
            shapes << name;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, QStringList{"y = x"});
    // The background, the diagonal, the box filled and its edges.
    EXPECT_GE(shapes.size(), 4) << shapes.join(' ').toStdString();
    // Drawn back at the PNG's pixels, it shows the line, the box and the white where the PNG does.
    svg.seek(0);
    QSvgRenderer drawnBack(svg.readAll());
    ASSERT_TRUE(drawnBack.isValid());
    QImage back(png.size(), QImage::Format_RGB32);
    back.fill(Qt::green);
    {
        QPainter painter(&back);
        drawnBack.render(&painter);
    }
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{750, 750}, {1200, 1200}, {2475, 1725}, {2900, 900}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const QPoint at(int(x * k * ratio), int(y * k * ratio));
        const QColor drawn = back.pixelColor(at), inPng = png.pixelColor(at);
        EXPECT_LE(std::abs(drawn.red() - inPng.red()) + std::abs(drawn.green() - inPng.green()) +
                      std::abs(drawn.blue() - inPng.blue()),
                  60)
            << drawn.name().toStdString() << " in the SVG, " << inPng.name().toStdString() << " in the PNG";
    }

    // Copied, the clipboard holds the same image, and the SVG beside it.
    out.copy(d.pictures.saved[0].picture);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), png.size());
    EXPECT_TRUE(QXmlStreamReader(copied->data("image/svg+xml")).readNextStartElement());
}

}  // namespace

namespace {

// A window of its own whose graph goes to the real pictures service, not a recording one.
class Sketch : public ui::Form {
public:
    static constexpr const char* Name = "frmSketch";
    explicit Sketch(ui::Desktop& d) : ui::Form(d, Name)
    {
        setCaption("Sketch");
        setClientSize(4000, 3000);
        graph->picture = [this] { return ui::pictureOf(picSketch, desktop().metrics(), "Sketch"); };
        picSketch.setOffer(graph);
    }
    void Form_Load() override { picSketch.Line(0, 0, 1500, 1500, ui::colors::Black); }

    std::shared_ptr<ui::Offer> graph = std::make_shared<ui::Offer>();
    ui::DrawingArea picSketch{*this, "picSketch", {120, 120, 3000, 2100}};
};

// Lowers the largest file this process may write, for as long as it lives: a write beyond it
// fails with EFBIG ("File too large") rather than stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = before_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};

class SavedPictures : public ::testing::Test {
protected:
    SavedPictures()
    {
        desktop.registerForm(Sketch::Name, [](ui::Desktop& d) { return std::make_unique<Sketch>(d); });
        desktop.show(Sketch::Name);
    }
    // Saves the graph from its menu under the name, as a user does; the message it gave.
    std::string save(const std::string& path)
    {
        files.answers.push_back(path);
        const size_t before = dialogs.messages.size();
        ui::runFigureCommand(desktop.form<Sketch>(Sketch::Name)->picSketch, ui::FigureCommand::SavePicture);
        return dialogs.messages.size() > before ? dialogs.messages.back().text : "";
    }

    testsupport::ScriptedDialogs dialogs;
    testsupport::MemoryClipboard clipboard;
    testsupport::RecordingPrintDevice printDevice;
    testsupport::RecordingHelp help;
    testsupport::FixedMetrics metrics;
    testsupport::ScriptedFiles files;
    ui::qt::QtPictures pictures;
    ui::Desktop desktop{ui::Services{dialogs, clipboard, printDevice, help, metrics, nullptr, &files, &pictures}};
    QTemporaryDir dir;
};

}  // namespace

// A save that fails says why, in English as the system words it, and leaves a file of the same
// name as it was; one that succeeds says nothing.
TEST_F(SavedPictures, AFailedSaveSaysWhyAndLeavesTheOldFileWhole)
{
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // Whether this user may write in a folder without write permission (root may).
    const std::string closed = folder + "/closed";
    ASSERT_EQ(::mkdir(closed.c_str(), 0555), 0);
    const int probe = ::open((closed + "/probe").c_str(), O_WRONLY | O_CREAT, 0644);
    const bool closedKeepsOut = probe < 0;
    if (probe >= 0) {
        ::close(probe);
        ::unlink((closed + "/probe").c_str());
    }
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
        bool limited;
    };
    std::vector<Case> cases;
    for (const char* ending : {".png", ".svg"}) {
        cases.push_back({"a folder that is not there", folder + "/missing/graph" + ending, "No such file or directory", false});
        cases.push_back({"a file larger than may be written", folder + "/graph" + ending, "File too large", true});
        if (closedKeepsOut)
            cases.push_back({"a folder without write permission", closed + "/graph" + ending, "Permission denied", false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.path);
        // What was there before stays.
        if (c.limited) {
            std::ofstream(c.path) << "old";
            FileSizeLimit limit(64);
            EXPECT_EQ(save(c.path), "The picture could not be saved as \u201c" + c.path + "\u201d: " + c.reason + ".");
        } else {
            EXPECT_EQ(save(c.path), "The picture could not be saved as \u201c" + c.path + "\u201d: " + c.reason + ".");
        }
        if (c.limited) {
            std::ifstream in(c.path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(c.path + ".part")));
    }
    if (!closedKeepsOut)
        std::cout << "[ NOTE ] running as a user who writes anywhere: the folder without permission is not tried\n";
    // Without the limit, both go.
    for (const char* ending : {".png", ".svg"}) {
        const std::string path = folder + "/graph" + ending;
        EXPECT_EQ(save(path), "");
        QFile written(QString::fromStdString(path));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(std::string(ending) == ".png" ? !QImage(QString::fromStdString(path)).isNull()
                                                  : QXmlStreamReader(written.readAll()).readNextStartElement());
    }
}

// Under a German locale, where it is installed, the reason is still in English.
TEST_F(SavedPictures, TheReasonIsInEnglishUnderAnotherLanguage)
{
    ASSERT_TRUE(dir.isValid());
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the German locale is not installed";
    const std::string path = dir.path().toStdString() + "/missing/graph.png";
    const std::string said = save(path);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(said, "The picture could not be saved as \u201c" + path + "\u201d: No such file or directory.");
}
