// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows ask of the desktop beyond their own controls: message boxes, an input
// box, the clipboard, the printer and the help page. Qt provides them in the program,
// tests provide scripted ones.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

enum class MsgIcon { None, Exclamation, Information, Question, Critical };
enum class MsgButtons { OK, YesNo };
enum class MsgResult { OK, Yes, No };

struct Message {
    std::string text;
    std::string title;  // kept with its blanks
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    MsgResult defaultAnswer = MsgResult::Yes;  // of a Yes/No box: the answer Enter gives
    bool operator==(const Message&) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult MsgBox(const Message& message) = 0;
    // nullopt when the user cancels.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
    // A table, for a spreadsheet: its text (tab-separated) with the same cells as "text/csv"
    // and as an HTML table, so that a paste gives cells whatever the receiver prefers.
    virtual void SetTable(const std::string& text, const std::string& csv, const std::string& html) = 0;
    virtual std::string GetText() const = 0;
};

// Long work off the windows' thread: `job` runs on a worker thread, then `done` on the
// windows' thread once the job has ended, whichever way. A job shares nothing that the windows
// change. Its token asks it to stop when the worker goes, which then waits for it and runs no
// `done`: a long job looks at the token often (WorkStopped), so that the program ends at once.
class Worker {
public:
    virtual ~Worker() = default;
    virtual void run(std::function<void(std::stop_token)> job, std::function<void()> done) = 0;
    // A job too short to look at a token.
    void run(std::function<void()> job, std::function<void()> done)
    {
        run([job = std::move(job)](std::stop_token) { job(); }, std::move(done));
    }
};

// Thrown by a job that found its stop asked for: it ends there, and nothing of it is kept.
struct WorkStopped {};

// Shows a page packaged with the program (a resource path) to the user.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual bool open(std::string_view resource) = 0;
};

// The desktop's own file dialog.
struct FileRequest {
    std::string title;
    std::string suggestedName;         // "Loan schedule 2026-12-17.csv"; "" to open
    std::vector<std::string> filters;  // "CSV files (*.csv)", the first chosen at first
    bool operator==(const FileRequest&) const = default;
};
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path chosen, nullopt when the user cancels. A file to save may exist already: the
    // dialog has asked whether to replace it.
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
};

struct Picture;
enum class PictureFormat { Png, Svg };
// Turns a graph into an image for the clipboard or a file.
class PictureOutput {
public:
    virtual ~PictureOutput() = default;
    virtual void copy(const Picture& picture) = 0;
    // "" when saved, else why not.
    virtual std::string save(const Picture& picture, const std::string& path, PictureFormat format) = 0;
};

}  // namespace ui
