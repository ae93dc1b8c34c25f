// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The binder's cost per user event on a window of a realistic size: an event that changes
// nothing (and must touch no widget), and one that changes one caption.
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <memory>

#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

namespace {

// About the size of a finance window: a column of labelled boxes and a row of buttons.
class BenchForm : public ui::Form {
public:
    explicit BenchForm(ui::Desktop& d) : Form(d, "frmBench")
    {
        setClientSize(9000, 7200);
        for (int i = 0; i < 20; ++i) {
            labels.add(*this, "lblField", ui::Rect{120, 120 + 330 * i, 1800, 285}, "Field " + std::to_string(i), i);
            boxes.add(*this, "txtField", ui::Rect{2040, 120 + 330 * i, 1800, 285}, "0", i);
        }
        for (int i = 0; i < 10; ++i)
            buttons.add(*this, "cmdAction", ui::Rect{4200, 120 + 450 * i, 1200, 375}, "Action " + std::to_string(i), i);
        cmdNothing.onClick = [] {};
        cmdCaption.onClick = [this] { lblResult.setCaption(lblResult.Caption() == "A" ? "B" : "A"); };
    }
    ui::ControlArray<ui::Label> labels;
    ui::ControlArray<ui::TextBox> boxes;
    ui::ControlArray<ui::Button> buttons;
    ui::Button cmdNothing{*this, "cmdNothing", {5640, 120, 1200, 375}, "Nothing"};
    ui::Button cmdCaption{*this, "cmdCaption", {5640, 600, 1200, 375}, "Caption"};
    ui::Label lblResult{*this, "lblResult", {5640, 1080, 1200, 375}, "A"};
};

struct Setup {
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    BenchForm* form = &d.open<BenchForm>("frmBench");
    Setup() { binder.sync(); }
    QPushButton* button(const char* name) const
    {
        return binder.window(*form)->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

void SyncWithNothingChangedOffscreen(benchmark::State& state)
{
    Setup s;
    const uint64_t before = s.binder.widgetUpdates();
    for (auto _ : state)
        s.binder.sync();
    if (s.binder.widgetUpdates() != before)
        state.SkipWithError("a sync with nothing changed touched a widget");
}
BENCHMARK(SyncWithNothingChangedOffscreen);

void SyncOneCaptionOffscreen(benchmark::State& state)
{
    Setup s;
    bool flip = false;
    for (auto _ : state) {
        s.form->lblResult.setCaption(flip ? "A" : "B");
        flip = !flip;
        s.binder.sync();
    }
}
BENCHMARK(SyncOneCaptionOffscreen);

void ClickThatChangesNothingOffscreen(benchmark::State& state)
{
    Setup s;
    QPushButton* button = s.button("cmdNothing");
    button->click();  // the focus moves once
    const uint64_t before = s.binder.widgetUpdates();
    for (auto _ : state)
        button->click();
    if (s.binder.widgetUpdates() != before)
        state.SkipWithError("a click that changes nothing touched a widget");
}
BENCHMARK(ClickThatChangesNothingOffscreen);

void ClickThatChangesOneCaptionOffscreen(benchmark::State& state)
{
    Setup s;
    QPushButton* button = s.button("cmdCaption");
    button->click();
    for (auto _ : state)
        button->click();
}
BENCHMARK(ClickThatChangesOneCaptionOffscreen);

}  // namespace
