// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A headless desktop for tests: scripted message boxes, a recording printer, an in-memory
// clipboard, predictable text metrics, and the user's actions under the event rules.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/desktop.h"
#include "ui/input.h"

namespace testsupport {

// An input box as it opened.
struct InputRequest {
    std::string prompt, title, defaultText;
    bool operator==(const InputRequest&) const = default;
};

class ScriptedDialogs : public ui::Dialogs {
public:
    ui::MsgResult MsgBox(const ui::Message& message) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

    std::vector<ui::Message> messages;        // every message box, in order
    // Runs while each message box is open, as a user who reads it: a test looks at the
    // windows behind it, or lets time pass as a real box does.
    std::function<void(const ui::Message&)> whileOpen;
    std::deque<ui::MsgResult> answers;        // for Yes/No boxes; No when empty
    std::deque<std::optional<std::string>> inputs;  // for input boxes; cancel when empty
    std::vector<InputRequest> inputBoxes;  // every input box, in order
};

class MemoryClipboard : public ui::Clipboard {
public:
    void Clear() override { text.clear(), csv.clear(), html.clear(); }
    void SetText(const std::string& t) override { text = t, csv.clear(), html.clear(); }
    void SetTable(const std::string& t, const std::string& c, const std::string& h) override { text = t, csv = c, html = h; }
    std::string GetText() const override { return text; }
    std::string text;
    std::string csv, html;  // what a table offers beside its text
};

// The file dialog as a user answers it: each request recorded, each answer from a queue
// (cancel when empty).
class ScriptedFiles : public ui::FileChooser {
public:
    std::optional<std::string> saveFile(const ui::FileRequest& request) override { return answer(request); }
    std::optional<std::string> openFile(const ui::FileRequest& request) override { return answer(request); }
    std::vector<ui::FileRequest> requests;
    std::deque<std::optional<std::string>> answers;

private:
    std::optional<std::string> answer(const ui::FileRequest& request);
};

// Pictures as the windows hand them over: copied, or saved (nothing is written).
class RecordingPictures : public ui::PictureOutput {
public:
    void copy(const ui::Picture& picture) override { copied.push_back(picture); }
    std::string save(const ui::Picture& picture, const std::string& path, ui::PictureFormat format) override
    {
        saved.push_back({picture, path, format});
        return refusal;
    }
    struct Saved {
        ui::Picture picture;
        std::string path;
        ui::PictureFormat format;
    };
    std::vector<ui::Picture> copied;
    std::vector<Saved> saved;
    std::string refusal;  // what a save answers: "" when it succeeds
};

class RecordingPrintDevice : public ui::PrintDevice {
public:
    double pageWidth() const override { return 11520; }   // 8 inches
    double pageHeight() const override { return 15120; }  // 10.5 inches
    void print(const ui::Document& document) override { documents.push_back(document); }
    std::vector<ui::Document> documents;
};

class RecordingHelp : public ui::HelpViewer {
public:
    bool open(std::string_view resource) override
    {
        opened.emplace_back(resource);
        return true;
    }
    std::vector<std::string> opened;
};

// Every character Size * 10 twips wide, a line Size * 24 twips high, so that tests can
// count positions exactly.
class FixedMetrics : public ui::TextMetrics {
public:
    double textWidth(const std::string& text, const ui::Font& font) const override;
    double textHeight(const ui::Font& font) const override { return font.Size * 24; }
    double averageCharWidth(const ui::Font& font) const override { return font.Size * 10; }
};

// The windows' long work as a test wants it: at once, inside the handler that starts it, or
// held: the job runs on a thread of its own at once, and its result waits until the test
// releases it, while the test looks at the window meanwhile.
class TestWorker : public ui::Worker {
public:
    TestWorker() = default;
    TestWorker(const TestWorker&) = delete;
    TestWorker& operator=(const TestWorker&) = delete;
    ~TestWorker() override;  // asks the jobs to stop and waits for them; held results are dropped

    using ui::Worker::run;
    void run(std::function<void(std::stop_token)> job, std::function<void()> done) override;
    // Waits for each job held and applies its result, in order, until none is left: a result
    // may start more work.
    void release();
    size_t held() const { return held_.size(); }

    bool hold = false;

private:
    struct Held {
        std::jthread job;
        std::function<void()> done;
    };
    std::deque<Held> held_;
};

// A test's look at the windows whenever a handler asks to have a control shown at once, while
// it still runs (Control::Refresh).
class ShownNow : public ui::DesktopObserver {
public:
    void formShown(ui::Form&) override {}
    void formUnloaded(ui::Form&) override {}
    void lastFormClosed() override {}
    void refresh(ui::Control& control) override
    {
        if (whileShown)
            whileShown(control);
    }
    void announce(ui::Form&, const std::string& text) override { announced.push_back(text); }
    std::optional<size_t> popupMenu(ui::Control& control, const std::vector<ui::MenuEntry>& entries,
                                    std::optional<std::pair<double, double>> at) override;

    std::function<void(ui::Control&)> whileShown;
    std::vector<std::string> announced;  // what the windows told a screen reader, in order
    // Every context menu, as its entries' texts, in order.
    std::vector<std::vector<std::string>> menus;
    // The entry the user chooses in each menu, by its text; none when the queue is empty.
    std::deque<std::string> menuChoices;
};

class TestDesktop {
public:
    TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    ScriptedDialogs dialogs;
    MemoryClipboard clipboard;
    RecordingPrintDevice printDevice;
    RecordingHelp help;
    FixedMetrics metrics;
    TestWorker worker;
    ScriptedFiles files;
    RecordingPictures pictures;
    ui::Desktop desktop;
    // Records until a binder (or a test) watches the desktop instead.
    ShownNow shownNow;

    // Registers the window when needed, shows it and returns it.
    template <class T>
    T& open(const std::string& name)
    {
        if (!desktop.registered(name))
            desktop.registerForm(name, [](ui::Desktop& d) { return std::make_unique<T>(d); });
        desktop.show(name);
        return *desktop.form<T>(name);
    }

    void click(ui::Control& c) { ui::input::click(c); }
    void focus(ui::Control& c) { ui::input::focus(c); }
    // Focus in, the text typed, focus out to `next` when given.
    void type(ui::TextBox& box, std::string_view text, ui::Control* next = nullptr);
    void keyPress(ui::Form& f, int keyAscii) { ui::input::keyPress(f, keyAscii); }
    void keys(ui::Form& f, std::string_view text);  // one KeyPress per character
    void keyDown(ui::Form& f, int keyCode, int shift = 0) { ui::input::keyDown(f, keyCode, shift); }
    void scroll(ui::ScrollBar& bar, int value) { ui::input::scroll(bar, value); }
    void clickCell(ui::Grid& g, int row, int col) { ui::input::clickCell(g, row, col); }
    void tick(ui::Timer& t, int times = 1);
    // Lets `ms` pass for a timer as the platform counts them: it fires each Interval after it
    // started or last fired, and stops counting while it is stopped. Returns the times it fired.
    int elapse(ui::Timer& t, int ms);
    // The same for every timer of the window: the times they fired together.
    int elapse(ui::Form& f, int ms);
    void closeBox(ui::Form& f) { ui::input::closeBox(f); }
    // The right button on the control, then the entry of its context menu with this text;
    // false when the menu had no such entry (or there was no menu).
    bool menu(ui::Control& c, const std::string& entry);

    const std::vector<ui::Message>& messages() const { return dialogs.messages; }
    // What the windows told a screen reader (Form::announce), while no binder watches.
    const std::vector<std::string>& announcements() const { return shownNow.announced; }
    std::vector<std::string> messageTexts() const;

private:
    std::map<const ui::Timer*, int> timerWaits_;  // ms each timer has waited since it last fired
};

// The buttons and option buttons of a window that have no Click handler, as "name" or
// "name(index)", leaving out `pending`: the keys whose handlers are still to be built.
std::vector<std::string> unattachedClicks(const ui::Form& form, const std::set<std::string>& pending = {});

}  // namespace testsupport
