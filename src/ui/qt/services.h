// The desktop services in Qt: message and input boxes, the clipboard, the help page.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "ui/services.h"

class QTemporaryDir;

namespace ui::qt {

class QtDialogs : public ui::Dialogs {
public:
    ui::MsgResult MsgBox(const ui::Message& message) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
};

class QtClipboard : public ui::Clipboard {
public:
    void Clear() override;
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

// Copies the packaged page to a private temporary file, kept until the viewer goes, and
// hands its file URL to the desktop's browser.
class QtHelpViewer : public ui::HelpViewer {
public:
    using Opener = std::function<bool(const QUrl&)>;
    // The opener defaults to QDesktopServices::openUrl.
    explicit QtHelpViewer(Opener opener = {});
    ~QtHelpViewer() override;

    bool open(std::string_view resource) override;
    // Where the copies go; empty until the first page is opened.
    QString directory() const;

private:
    Opener opener_;
    std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace ui::qt
