// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help page in a window of the program: a text browser over the page packaged in the
// program's resources, so that help needs neither a web browser nor a place to write to.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QPushButton;
class QTextBrowser;

namespace ui::qt {

class HelpWindow : public QWidget {
public:
    // What goes to the user's web browser: a link that leads out of the page, and the page
    // itself when the user asks for it there.
    struct Actions {
        std::function<void(const QUrl& link)> openLink;
        std::function<void(const QString& page)> openPageInBrowser;
    };
    explicit HelpWindow(Actions actions);

    // Shows the page (":/..." a resource, else a file), brought to the front with the focus on
    // its text; a page already shown keeps where the user was in it.
    void showPage(const QString& page);
    QString page() const { return page_; }

    QTextBrowser* text() const { return text_; }
    QPushButton* browserButton() const { return browserButton_; }
    QPushButton* closeButton() const { return closeButton_; }

    static constexpr const char* BrowserCaption = "Open in &Browser";
    static constexpr const char* CloseCaption = "&Close";

private:
    void follow(const QUrl& link);
    // The caret to the anchor of the page shown (its start without one).
    void readFrom(const QString& anchor);
    void load(const QString& page);

    Actions actions_;
    QString page_;
    QTextBrowser* text_;
    QPushButton* browserButton_;
    QPushButton* closeButton_;
};

// The URL a text browser loads a page from: qrc: for a resource, file: otherwise.
QUrl pageUrl(const QString& page);

}  // namespace ui::qt
