// The printer as the windows use it: pages drawn in twips, NewPage, EndDoc. Finished
// documents go to a PrintDevice (the real printer, a preview, or a test's recorder).
#pragma once

#include <vector>

#include "ui/canvas.h"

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
