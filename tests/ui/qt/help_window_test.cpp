// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help page in the program's own window: shown from the program's resources whatever the
// machine has (no browser, no temporary folder), its links followed in it or handed to the
// browser, and reached by the keyboard and assistive tools as any window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/heard_events.h"
#include "support/scoped_env.h"
#include "support/test_desktop.h"
#include "ui/qt/help_window.h"
#include "ui/qt/services.h"

namespace {

using ui::qt::HelpWindow;
using testsupport::ScopedEnv;
using ui::qt::QtHelpViewer;

constexpr const char* Launcher = ":/help/launcher.html";

QByteArray readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The middle of the first place the text shows in the page, on the browser's viewport.
QPoint whereShown(QTextBrowser* text, const QString& shown)
{
    const QTextCursor found = text->document()->find(shown, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {-1, -1};
    QTextCursor middle = found;
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    text->setTextCursor(middle);
    text->ensureCursorVisible();
    return text->cursorRect(middle).center();
}

// The window made the active one, so that its keys reach it.
bool activated(QWidget* window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

class HelpInTheProgram : public ::testing::Test {
protected:
    // A viewer whose browser records what it is given and answers `opens`.
    std::unique_ptr<QtHelpViewer> viewer(bool opens, const QString& folder = {})
    {
        return std::make_unique<QtHelpViewer>(
            [this, opens](const QUrl& url) {
                opened.push_back(url);
                return opens;
            },
            &dialogs, folder);
    }

    std::vector<QUrl> opened;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(HelpInTheProgram, ShowsThePackagedPageWithNoBrowserAndNoFolderToWriteIn)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString missing = place.filePath(QStringLiteral("no-such-tmp"));
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedEnv tmpdir("TMPDIR", QFile::encodeName(missing));
    const auto help = viewer(false);
    ASSERT_TRUE(help->directory().isEmpty());  // no folder that the page could be copied to

    EXPECT_FALSE(help->open(":/help/no-such-page.html"));
    EXPECT_EQ(help->window(), nullptr);
    ASSERT_TRUE(help->open(Launcher));
    HelpWindow* window = help->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vantorel-Help"));
    EXPECT_EQ(window->text()->source(), QUrl(QStringLiteral("qrc:/help/launcher.html")));
    const QString page = window->text()->toPlainText();
    for (const char* part : {"Read Me", "Loan", "Annuity / Installment Savings", "Mutual Financing (Gye)"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QDir(place.path()).isEmpty());

    // A second Help click brings back the one window, where the user was.
    window->text()->verticalScrollBar()->setValue(window->text()->verticalScrollBar()->maximum() / 2);
    const int at = window->text()->verticalScrollBar()->value();
    window->close();
    ASSERT_TRUE(help->open(Launcher));
    EXPECT_EQ(help->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->text()->verticalScrollBar()->value(), at);
}

TEST_F(HelpInTheProgram, ALinkWithinThePageIsFollowedInTheWindow)
{
    const auto help = viewer(true);
    ASSERT_TRUE(help->open(Launcher));
    QTextBrowser* text = help->window()->text();
    const QPoint link = whereShown(text, QStringLiteral("Loan"));  // in the index at the top
    ASSERT_TRUE(text->viewport()->rect().contains(link));
    ASSERT_EQ(text->verticalScrollBar()->value(), 0);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, link);
    EXPECT_EQ(text->source().fragment(), QStringLiteral("loan"));
    EXPECT_GT(text->verticalScrollBar()->value(), 0);  // the section came into view
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpInTheProgram, ALinkOutOfThePageGoesToTheBrowser)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a browser" : "no browser");
        opened.clear();
        dialogs.messages.clear();
        const auto help = viewer(opens);
        ASSERT_TRUE(help->open(Launcher));
        QTextBrowser* text = help->window()->text();
        const QPoint link = whereShown(text, QStringLiteral("Quartic function"));
        ASSERT_TRUE(text->viewport()->rect().contains(link));
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // a click of its own, not the second of two
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, link);
        const QUrl outside(QStringLiteral("https://en.wikipedia.org/wiki/Quartic_function"));
        EXPECT_EQ(opened, std::vector<QUrl>{outside});
        EXPECT_EQ(text->source(), QUrl(QStringLiteral("qrc:/help/launcher.html")));  // the page stays
        const std::vector<ui::Message> expected =
            opens ? std::vector<ui::Message>{}
                  : std::vector<ui::Message>{{"No web browser could be started for " + outside.toString().toStdString() +
                                                  ".",
                                              "Vantorel", ui::MsgIcon::Information}};
        EXPECT_EQ(dialogs.messages, expected);
    }
}

// The window's key opens the page in the browser, through the private copy.
TEST_F(HelpInTheProgram, ItsBrowserKeyOpensThePageInTheBrowser)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString folder = place.filePath(QStringLiteral("vantorel-help"));
    const auto help = viewer(true, folder);
    ASSERT_TRUE(help->open(Launcher));
    HelpWindow* window = help->window();
    EXPECT_EQ(window->browserButton()->text(), QStringLiteral("Open in &Browser"));
    ASSERT_TRUE(activated(window));
    window->browserButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->browserButton(), Qt::Key_Space);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder + QStringLiteral("/launcher.html")));
    EXPECT_EQ(readFile(opened[0].toLocalFile()), readFile(QString::fromUtf8(Launcher)));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(window->isVisible());
}

// The page's links, read from its file: their targets and texts, in order.
std::vector<std::pair<QString, QString>> linksInFile(const QString& page)
{
    static const QRegularExpression link(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\"[^>]*>(.*?)</a>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    std::vector<std::pair<QString, QString>> links;
    const QString html = QString::fromUtf8(readFile(page));
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        links.emplace_back(m.captured(1), QString(m.captured(2)).remove(tag).simplified());
    }
    return links;
}

// A screen reader lists the page's links, each with its text and target, and follows one as a
// click does: within the page in the window, out of it in the browser.
TEST_F(HelpInTheProgram, ItsLinksAreListedAndFollowedByAssistiveTools)
{
    const auto help = viewer(true);
    ASSERT_TRUE(help->open(Launcher));
    QTextBrowser* text = help->window()->text();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(page, nullptr);
    const auto listed = [&] {
        std::vector<QAccessibleInterface*> links;
        for (int k = 0; k < page->childCount(); ++k)
            if (QAccessibleInterface* child = page->child(k); child && child->role() == QAccessible::Link)
                links.push_back(child);
        return links;
    };
    const std::vector<std::pair<QString, QString>> expected = linksInFile(QString::fromUtf8(Launcher));
    ASSERT_GT(expected.size(), 20u);
    std::vector<QAccessibleInterface*> links = listed();
    std::vector<std::pair<QString, QString>> heard;
    for (QAccessibleInterface* link : links) {
        ASSERT_NE(link->hyperlinkInterface(), nullptr);
        EXPECT_EQ(link->parent(), page);
        EXPECT_EQ(page->indexOfChild(link), page->childCount() - static_cast<int>(links.size()) +
                                                 static_cast<int>(heard.size()));
        heard.emplace_back(link->hyperlinkInterface()->anchorTarget(), link->text(QAccessible::Name));
        // Its place in the page's text holds its words.
        const QString inText = text->toPlainText().mid(link->hyperlinkInterface()->startIndex(),
                                                       link->hyperlinkInterface()->endIndex() -
                                                           link->hyperlinkInterface()->startIndex());
        EXPECT_EQ(inText.simplified(), link->text(QAccessible::Name));
        EXPECT_TRUE(text->viewport()->rect().translated(text->viewport()->mapToGlobal(QPoint(0, 0))).intersects(link->rect()) ||
                    link->rect().top() > text->viewport()->mapToGlobal(QPoint(0, 0)).y());
    }
    EXPECT_EQ(heard, expected);

    const auto follow = [&](const QString& name) {
        for (QAccessibleInterface* link : listed())
            if (link->text(QAccessible::Name) == name) {
                ASSERT_NE(link->actionInterface(), nullptr);
                link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return;
            }
        ADD_FAILURE() << "no link " << name.toStdString();
    };
    follow(QStringLiteral("Loan"));
    EXPECT_EQ(text->source().fragment(), QStringLiteral("loan"));
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(listed().size(), expected.size());  // the same page, read again
    const auto outside = std::find_if(expected.begin(), expected.end(),
                                      [](const auto& link) { return link.first.startsWith(QLatin1String("https:")); });
    ASSERT_NE(outside, expected.end());
    follow(outside->second);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl(outside->first)});
    EXPECT_EQ(text->source().fragment(), QStringLiteral("loan"));
}

// With the caret on a link, Enter follows it.
TEST_F(HelpInTheProgram, EnterFollowsTheLinkAtTheCaret)
{
    const auto help = viewer(true);
    ASSERT_TRUE(help->open(Launcher));
    HelpWindow* window = help->window();
    ASSERT_TRUE(activated(window));
    QTextBrowser* text = window->text();
    const QTextCursor found = text->document()->find(QStringLiteral("Statistics"), 0, QTextDocument::FindCaseSensitively);
    ASSERT_FALSE(found.isNull());
    QTextCursor at(text->document());
    at.setPosition(found.selectionStart() + 2);
    ASSERT_EQ(at.charFormat().anchorHref(), QStringLiteral("#statistics"));  // in the index at the top
    text->setTextCursor(at);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->source().fragment(), QStringLiteral("statistics"));
    EXPECT_TRUE(opened.empty());
}

// Where the section that `#id` leads to begins in the text shown, read from the page's file: the
// first paragraph, not itself a link, that holds the words of the element with that id.
int targetInText(const QTextDocument& document, const QString& page, const QString& id)
{
    const QRegularExpression element(QStringLiteral("<(\\w+)[^>]*\\sid=\"%1\"[^>]*>(.*?)</\\1>").arg(id),
                                     QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QRegularExpressionMatch m = element.match(QString::fromUtf8(readFile(page)));
    if (!m.hasMatch())
        return -1;
    const QString words = QString(m.captured(2)).remove(tag).simplified();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().simplified() == words && !block.begin().atEnd() &&
            block.begin().fragment().charFormat().anchorHref().isEmpty())
            return block.position();
    return -1;
}

// A link followed with Enter, or pressed by a screen reader, moves the caret to where it leads
// and tells the reader so: the reader goes on from there, the next Down reads the line after the
// target, and the view stays on it. Links down from the index and back up to the top.
TEST_F(HelpInTheProgram, AFollowedLinkMovesTheCaretToItsTargetWhereReadingGoesOn)
{
    struct Case {
        const char* words;   // the link's text
        const char* target;  // and its target
    };
    const std::vector<Case> links = {
        {"Statistics", "#statistics"}, {"Loan", "#loan"}, {"Read Me", "#readme"}, {"HOME", "#top"}};
    enum class Way { Enter, PressAction };
    for (const Way way : {Way::Enter, Way::PressAction})
        for (const Case& link : links) {
            SCOPED_TRACE(std::string(way == Way::Enter ? "Enter on " : "the press action of ") + link.words);
            const auto help = viewer(true);
            ASSERT_TRUE(help->open(Launcher));
            HelpWindow* window = help->window();
            ASSERT_TRUE(activated(window));
            QTextBrowser* text = window->text();
            QScrollBar* scroll = text->verticalScrollBar();
            const QString target = QString::fromUtf8(link.target);
            const int expected = targetInText(*text->document(), QString::fromUtf8(Launcher), target.mid(1));
            ASSERT_GE(expected, 0);
            // The link's place: the first stretch of the text with its words that leads there.
            int linkStart = -1;
            for (QTextCursor found = text->document()->find(QString::fromUtf8(link.words), 0,
                                                             QTextDocument::FindCaseSensitively);
                 !found.isNull() && linkStart < 0;
                 found = text->document()->find(QString::fromUtf8(link.words), found,
                                                QTextDocument::FindCaseSensitively)) {
                QTextCursor inside(text->document());
                inside.setPosition(found.selectionStart() + 1);
                if (inside.charFormat().anchorHref() == target)
                    linkStart = found.selectionStart();
            }
            ASSERT_GE(linkStart, 0);
            ASSERT_NE(linkStart, expected);

            testsupport::HeardEvents heard;
            if (way == Way::Enter) {
                QTextCursor at(text->document());
                at.setPosition(linkStart + 1);
                text->setTextCursor(at);
                heard.caretMoves(text);
                QTest::keyClick(text, Qt::Key_Return);
            } else {
                QAccessibleInterface* page = QAccessible::queryAccessibleInterface(text);
                ASSERT_NE(page, nullptr);
                QAccessibleInterface* pressed = nullptr;
                for (int k = 0; k < page->childCount() && !pressed; ++k)
                    if (QAccessibleInterface* child = page->child(k);
                        child && child->hyperlinkInterface() && child->hyperlinkInterface()->startIndex() == linkStart)
                        pressed = child;
                ASSERT_NE(pressed, nullptr);
                ASSERT_EQ(pressed->hyperlinkInterface()->anchorTarget(), target);
                pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            EXPECT_EQ(text->source().fragment(), target.mid(1));
            EXPECT_EQ(text->textCursor().position(), expected);
            EXPECT_FALSE(text->textCursor().hasSelection());
            // Told last where it went; the press action tells the link's place before it.
            const std::vector<int> told = heard.caretMoves(text);
            EXPECT_TRUE(!told.empty() && told.back() == expected) << testing::PrintToString(told);
            EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect())) << "the target is out of view";
            const int shown = scroll->value();

            // Down reads on from the target: its next line, the view where it was.
            QTest::keyClick(text, Qt::Key_Down);
            const int next = text->textCursor().position();
            EXPECT_GT(next, expected);
            EXPECT_LE(text->document()->findBlock(next).blockNumber(),
                      text->document()->findBlock(expected).blockNumber() + 1);
            EXPECT_EQ(heard.caretMoves(text), std::vector<int>{next});
            EXPECT_EQ(scroll->value(), shown);
            EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect()));
            EXPECT_TRUE(opened.empty());
        }
}

TEST_F(HelpInTheProgram, ReachedByTheKeyboardAndNamedToAssistiveTools)
{
    const auto help = viewer(true);
    ASSERT_TRUE(help->open(Launcher));
    HelpWindow* window = help->window();
    ASSERT_TRUE(activated(window));
    EXPECT_EQ(QApplication::focusWidget(), window->text());

    // Tab leaves the page for the window's buttons, one press each, and comes round; Shift+Tab
    // goes back the same way. The links are read and followed with the caret instead.
    for (const auto& [key, order] :
         {std::pair{Qt::Key_Tab, std::vector<QWidget*>{window->browserButton(), window->closeButton(), window->text()}},
          std::pair{Qt::Key_Backtab, std::vector<QWidget*>{window->closeButton(), window->browserButton(), window->text()}}}) {
        std::vector<QWidget*> reached;
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key);
            reached.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(reached, order);
    }

    for (QWidget* w : std::initializer_list<QWidget*>{window, window->text()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->text())->text(QAccessible::Name), QStringLiteral("Help page"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->browserButton())->text(QAccessible::Name),
              QStringLiteral("Open in Browser"));

    // Escape closes it, as it closes a message box.
    QTest::keyClick(window->text(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
