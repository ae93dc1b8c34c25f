// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/qt/accessible.h"

namespace ui::qt {

namespace {

// The page is read with a caret: the arrows move through its text and links, each move a caret
// event a screen reader follows, and Enter follows the link at the caret. Tab leaves the page
// for the window's keys rather than walking every link.
class PageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !textCursor().hasSelection())
            if (const QString link = linkAtCaret(); !link.isEmpty()) {
                emit anchorClicked(QUrl(link));
                return;
            }
        QTextBrowser::keyPressEvent(event);
    }

private:
    // The link the caret is in or just after.
    QString linkAtCaret() const
    {
        QTextCursor next = textCursor();
        next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);  // the character after it
        const QString after = next.charFormat().anchorHref();
        return after.isEmpty() ? textCursor().charFormat().anchorHref() : after;
    }
};

// Where the anchor `name` begins in the page, found as the browser finds the place it scrolls
// to; -1 when the page has no such anchor.
int anchorPosition(const QTextDocument& document, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().isAnchor() && block.charFormat().anchorNames().contains(name))
            return block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat();
                format.isAnchor() && format.anchorNames().contains(name))
                return it.fragment().position();
    }
    return -1;
}

}  // namespace

QUrl pageUrl(const QString& page)
{
    if (page.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + page);
    return QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
}

HelpWindow::HelpWindow(Actions actions)
    : actions_(std::move(actions)), text_(new PageBrowser(this)),
      browserButton_(new QPushButton(QString::fromUtf8(BrowserCaption), this)),
      closeButton_(new QPushButton(QString::fromUtf8(CloseCaption), this))
{
    // A window to assistive tools, not a filler (installAccessibleInterfaces).
    installAccessibleInterfaces();
    // Help open on its own does not keep the program running once its windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Vantorel Help"));
    setAccessibleName(windowTitle());
    // The window follows its links itself: those in the page within it, any other in the browser.
    text_->setOpenLinks(false);
    text_->setTabChangesFocus(true);
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->setAccessibleName(QStringLiteral("Help page"));
    text_->setAccessibleDescription(
        QStringLiteral("The arrows move through the text, Enter follows the link at the cursor, Alt+Left goes back"));
    browserButton_->setAccessibleDescription(QStringLiteral("Opens this page in your web browser"));
    connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
    connect(browserButton_, &QPushButton::clicked, this, [this] {
        if (actions_.openPageInBrowser)
            actions_.openPageInBrowser(page_);
    });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(browserButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    setTabOrder(text_, browserButton_);
    setTabOrder(browserButton_, closeButton_);

    // A page of reading: about two thirds of the screen's height, in logical pixels.
    const QSize room = screen() ? screen()->availableSize() : QSize(1024, 768);
    resize(std::min(760, room.width() * 9 / 10), std::max(room.height() * 2 / 3, 300));
}

void HelpWindow::load(const QString& page)
{
    if (page != page_ || text_->source().isEmpty()) {
        page_ = page;
        text_->setSource(pageUrl(page));
        const QString title = text_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Vantorel Help") : title);
        setAccessibleName(windowTitle());
    }
}

void HelpWindow::showPage(const QString& page)
{
    load(page);
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::readFrom(const QString& anchor)
{
    // The caret is where a screen reader reads on from: it goes where the view went, else the
    // next arrow would read the text left behind and bring the view back to it.
    // Laid out whole first: a page laid out in the background would move the view under the
    // reader as it grows.
    text_->document()->documentLayout()->documentSize();
    const int at = anchorPosition(*text_->document(), anchor);
    QTextCursor caret(text_->document());
    caret.setPosition(std::max(at, 0));
    const bool moved = caret.position() != text_->textCursor().position();
    // Already in view at the top, where the link put it: the view stays.
    text_->setTextCursor(caret);
    // The browser tells a caret that moved; one that was there already is told all the same.
    if (!moved) {
        QAccessibleTextCursorEvent event(text_, caret.position());
        QAccessible::updateAccessibility(&event);
    }
}

void HelpWindow::follow(const QUrl& link)
{
    const QUrl to = text_->source().resolved(link);
    // Another place in the page, or another page packaged with it.
    if (to.scheme() == QLatin1String("qrc") || to.isLocalFile()) {
        text_->setSource(to);
        readFrom(to.fragment());
        return;
    }
    if (actions_.openLink)
        actions_.openLink(to);
}

}  // namespace ui::qt
