// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A paper device whose print system a test scripts: the queue's state, the step that fails
// (the start, a new page, a page's drawing, the hand-in), and what it previews.
#pragma once

#include <string>
#include <vector>

#include "ui/printer.h"

namespace testsupport {

class FaultyPaper : public ui::PaperDevice {
public:
    double pageWidth() const override { return 11520; }
    double pageHeight() const override { return 15120; }

    QueueState queue;               // what the queue says before the document
    bool failBegin = false;         // the printer cannot start
    int failNewPageAt = 0;          // newPage before this page (2 or more) fails
    int failPaintAt = 0;            // drawing this page fails
    std::string refuse;             // the job handed in is refused, for this reason

    // Pages that reached paper, per job handed in; documents previewed with the reason given.
    std::vector<std::vector<ui::Page>> jobs;
    std::vector<ui::Document> previewed;
    std::vector<std::string> previewReasons;
    int aborted = 0;

protected:
    QueueState queueState() override { return queue; }
    bool begin() override
    {
        page_ = 0;
        drawn_.clear();
        return !failBegin;
    }
    bool newPage() override { return ++page_ + 1 != failNewPageAt; }
    bool paint(const ui::Page& page) override
    {
        if (page_ + 1 == failPaintAt)
            return false;
        drawn_.push_back(page);
        return true;
    }
    bool end() override
    {
        if (!refuse.empty()) {
            failure = refuse;
            return false;
        }
        jobs.push_back(std::move(drawn_));
        return true;
    }
    void abort() override { ++aborted; }
    void preview(const ui::Document& document, const std::string& reason) override
    {
        previewed.push_back(document);
        previewReasons.push_back(reason);
    }

private:
    int page_ = 0;  // pages begun before the current one
    std::vector<ui::Page> drawn_;
};

}  // namespace testsupport
