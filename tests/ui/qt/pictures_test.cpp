// The pictures drawn in code: each drawn once per size and kept, within a bound.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <map>

#include "support/test_desktop.h"
#include "ui/form.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

using namespace ui;

namespace {

// A registry whose picture "pic:count" counts how often each size is drawn.
struct Counted {
    qt::PictureRegistry pictures;
    std::map<std::pair<int, int>, int> drawn;
    Counted()
    {
        pictures.registerPicture("pic:count", [this](QSize size) {
            ++drawn[{size.width(), size.height()}];
            QPixmap p(size);
            p.fill(Qt::darkGreen);
            return p;
        });
    }
    int times() const
    {
        int n = 0;
        for (const auto& [size, count] : drawn)
            n += count;
        return n;
    }
};

TEST(PictureRegistry, APictureIsDrawnOncePerSize)
{
    Counted c;
    const QPixmap first = c.pictures.pixmap("pic:count", QSize(40, 20));
    const QPixmap again = c.pictures.pixmap("pic:count", QSize(40, 20));
    EXPECT_EQ(c.times(), 1);
    EXPECT_EQ(again.toImage(), first.toImage());
    c.pictures.pixmap("pic:count", QSize(20, 40));
    EXPECT_EQ(c.times(), 2);
    EXPECT_EQ((c.drawn[{20, 40}]), 1);
    // Drawn another way, it is drawn afresh.
    c.pictures.registerPicture("pic:count", [](QSize size) {
        QPixmap p(size);
        p.fill(Qt::red);
        return p;
    });
    const QImage red = c.pictures.pixmap("pic:count", QSize(40, 20)).toImage();
    EXPECT_EQ(QColor(red.pixel(0, 0)), QColor(Qt::red));
}

TEST(PictureRegistry, WhatItKeepsStaysWithinItsBound)
{
    Counted c;
    // Ever new sizes, as a window resized by hand asks for: a megabyte and more each.
    for (int w = 600; w < 700; ++w)
        c.pictures.pixmap("pic:count", QSize(w, 600));
    EXPECT_LE(c.pictures.keptBytes(), qt::PictureRegistry::KeptBytes);
    EXPECT_GT(c.pictures.keptBytes(), 0);
    EXPECT_EQ(c.times(), 100);
}

class PictureForm : public Form {
public:
    explicit PictureForm(Desktop& d) : Form(d, "frmPicture") { setClientSize(3000, 1500); }
    Image imgCount{*this, "imgCount", Rect{120, 120, 900, 900}, "pic:count"};
};

TEST(PictureRegistry, AWindowOpenedAgainTakesItsPicturesAsDrawn)
{
    Counted c;
    testsupport::TestDesktop d;
    qt::Binder binder{d.desktop, c.pictures};
    binder.quit = [] {};
    for (int i = 0; i < 3; ++i) {
        auto& f = d.open<PictureForm>("frmPicture");
        binder.sync();
        auto* image = binder.window(f)->findChild<QLabel*>(QStringLiteral("imgCount"));
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->pixmap().isNull());
        d.closeBox(f);
        binder.sync();
    }
    EXPECT_EQ(c.times(), 1);
}

}  // namespace
