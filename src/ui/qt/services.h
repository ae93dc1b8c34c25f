// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop services in Qt: message and input boxes, the clipboard, the help page.
#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "ui/services.h"

class QMessageBox;

namespace ui::qt {
class HelpWindow;
}

namespace ui::qt {

class QtDialogs : public ui::Dialogs {
public:
    QtDialogs() = default;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;
    ~QtDialogs() override;

    ui::MsgResult MsgBox(const ui::Message& message) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

private:
    // One box per icon and set of buttons, reused: a new box each time leaves its button icons
    // behind in Qt's pixmap cache, and memory would grow with every refusal. A box goes with
    // the window it was last shown over.
    std::array<QPointer<QMessageBox>, 2 * (static_cast<std::size_t>(ui::MsgIcon::Critical) + 1)> boxes_;
};

// A paste waits for the clipboard's owner about a second at most: an owner that stopped
// answering, a clipboard that cannot be reached, a text that is not UTF-8 or too big to be
// meant all read as a clipboard without usable text, so each paste gives its own refusal.
class QtClipboard : public ui::Clipboard {
public:
    using Clock = std::chrono::steady_clock;
    // The text of the clipboard or the selection in UTF-8, "" when there is none; nullopt when
    // its owner has not answered by the deadline.
    using Reader = std::function<std::optional<QByteArray>(QClipboard::Mode, Clock::time_point deadline)>;
    static constexpr std::chrono::milliseconds Patience{1000};
    // An owner that answers may take this long to hand over a text of megabytes in parts.
    static constexpr std::chrono::milliseconds Transfer{5000};
    static constexpr qsizetype MaxText = qsizetype{16} << 20;  // bytes

    explicit QtClipboard(Reader reader = systemText);
    // The default reader: another program's clipboard read over X with the deadline, else Qt's own.
    static std::optional<QByteArray> systemText(QClipboard::Mode mode, Clock::time_point deadline);

    void Clear() override;
    void SetText(const std::string& text) override;
    void SetTable(const std::string& text, const std::string& csv, const std::string& html) override;
    std::string GetText() const override;
    // What a text box's paste inserts: the same text, "" when none is usable; no more than its
    // first `room` UTF-16 units when room is not negative.
    QString text(QClipboard::Mode mode, qsizetype room = -1) const;
    // text(), or nullopt when the clipboard's owner did not answer by the deadline.
    std::optional<QString> answer(QClipboard::Mode mode, qsizetype room = -1) const;

private:
    // The usable text; "" for none, nullopt when the owner did not answer.
    std::optional<QByteArray> read(QClipboard::Mode mode) const;
    Reader reader_;
};

// Shows the packaged page in a help window of the program's own. From there the user may
// still open it in the desktop's browser: the page is then copied into a private folder of the
// user's and that copy's URL handed over. Each run replaces the copy, so none is left behind
// per run, and the browser may still read it after the program ends.
class QtHelpViewer : public ui::HelpViewer {
public:
    using Opener = std::function<bool(const QUrl&)>;
    // Defaults: QDesktopServices::openUrl, Qt's message boxes and defaultFolder().
    explicit QtHelpViewer(Opener opener = {}, ui::Dialogs* dialogs = nullptr, QString folder = {});
    QtHelpViewer(const QtHelpViewer&) = delete;  // it may point at its own dialogs
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;
    ~QtHelpViewer() override;

    // Shows the page in the help window; false when there is no such page.
    bool open(std::string_view resource) override;
    // The page in the desktop's browser, through its private copy; false, and a message saying
    // why, when it could not be written or no browser took it.
    bool openInBrowser(const QString& page);
    // The help window, once a page was shown or prepared.
    HelpWindow* window() const { return window_.get(); }
    // Where the copies go.
    QString directory() const { return folder_; }
    // The user's runtime folder's vantorel-help, or one named for the user in the temporary
    // folder when there is no private runtime folder; empty when the temporary folder is missing
    // too, and then openInBrowser() says so instead of writing anywhere.
    static QString defaultFolder();

private:
    void openLink(const QUrl& link);
    HelpWindow& helpWindow();

    Opener opener_;
    QtDialogs qtDialogs_;
    ui::Dialogs* dialogs_;
    QString folder_;
    std::unique_ptr<HelpWindow> window_;
};

}  // namespace ui::qt
