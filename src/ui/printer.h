// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printer as the windows use it: pages drawn in twips, NewPage, EndDoc. Finished
// documents go to a PrintDevice (the real printer, a preview, or a test's recorder).
#pragma once

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/services.h"

namespace ui {

struct Document {
    std::vector<Page> pages;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual double pageWidth() const = 0;   // printable area, twips
    virtual double pageHeight() const = 0;
    virtual void print(const Document& document) = 0;

    // Where the device tells the user what became of a document: the desktop's boxes.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

protected:
    Dialogs* dialogs_ = nullptr;
};

// A device that puts documents on paper through a print system. The print system supplies the
// steps; the rule is here, once: the queue is asked first, the pages go out one by one, the job
// handed in is checked, and the user is told once what became of the document: printed, held
// in a stopped queue, or shown in the preview and why. Nothing that did not reach paper is lost.
class PaperDevice : public PrintDevice {
public:
    void print(const Document& document) final;

    // The messages, as the user reads them.
    static constexpr const char* Title = "Vantorel";
    static constexpr const char* PrintedText = "The printout went to the printer.";
    static constexpr const char* HeldText = "The printer is stopped: the printout waits in its queue.";
    static constexpr const char* PreviewText = "The printout is shown in a preview: ";
    // Why, ending the preview message.
    static constexpr const char* NoPrinter = "no printer is set up.";
    static constexpr const char* NotAccepting = "the printer does not accept jobs.";
    static constexpr const char* Unreachable = "the print server cannot be reached.";
    // It took the connection and gave no answer in time.
    static constexpr const char* NotAnswering = "the print server does not answer.";
    static constexpr const char* TempNotWritable = "the temporary folder cannot be written.";
    static constexpr const char* StartFailed = "the printer could not start the printout.";
    static constexpr const char* PageFailed = "the printer failed on page ";  // + number + "."
    static constexpr const char* JobRefused = "the print system refused the printout.";

    enum class Queue { Ready, Stopped, Unavailable };
    struct QueueState {
        Queue state = Queue::Ready;
        std::string reason;  // Unavailable: one of the reasons above
    };

protected:
    // A step that fails leaves its reason in failure().
    virtual QueueState queueState() = 0;
    virtual bool begin() = 0;
    virtual bool newPage() = 0;
    virtual bool paint(const Page& page) = 0;
    // Finishes the document and hands the job in; false when no job was taken.
    virtual bool end() = 0;
    // Drops a document begun but not ended.
    virtual void abort() = 0;
    // Shows the pages that did not reach paper; the message has already said why.
    virtual void preview(const Document& document, const std::string& reason) = 0;

    std::string failure;

private:
    void tell(MsgIcon icon, std::string text) const;
};

class Printer : public Canvas {
public:
    Printer(PrintDevice& device, const TextMetrics& metrics);
    ~Printer() override;

    void NewPage();
    void EndDoc();
    // A page drawn but not ended goes out now (the program is ending).
    void flush() { EndDoc(); }
    bool pending() const;

protected:
    double surfaceWidth() const override { return device_.pageWidth(); }
    double surfaceHeight() const override { return device_.pageHeight(); }
    void beforeText() override;

private:
    PrintDevice& device_;
    Document document_;
};

}  // namespace ui
