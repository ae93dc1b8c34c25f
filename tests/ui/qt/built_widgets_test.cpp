// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window as the binder builds it on real widgets shows what its model holds: each
// control's widget where the design puts it and shown exactly when the control and its
// containers are, in front of or behind its siblings in the model's order, with the model's
// caption and colours, and each picture as drawing it directly gives it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/artifacts.h"
#include "program_windows.h"
#include "support/qt_window.h"
#include "ui/form.h"
#include "ui/qt/binder.h"
#include "ui/qt/widgets.h"
#include "window_names.h"

namespace {

class BuiltWidgets : public testsupport::ProgramWindowsTest {
protected:
    // Opens each window in turn and checks it as it opens, with every control shown (a control
    // hidden at open gets its widget only when it shows), and with those hidden again; then
    // closes it. The launcher stays open.
    template <typename Check>
    void eachWindow(Check check)
    {
        for (const char* name : window::all) {
            SCOPED_TRACE(name);
            d.desktop.show(name);
            binder.sync();
            ui::Form& form = *d.desktop.existing(name);
            {
                SCOPED_TRACE("as it opens");
                check(form);
            }
            std::vector<ui::Control*> hidden;
            for (ui::Control* c : form.controls())
                if (!c->Visible()) {
                    hidden.push_back(c);
                    c->setVisible(true);
                }
            binder.sync();
            {
                SCOPED_TRACE("every control shown");
                check(form);
            }
            for (ui::Control* c : hidden)
                c->setVisible(false);
            binder.sync();
            {
                SCOPED_TRACE("hidden again");
                check(form);
            }
            if (std::string(name) != window::frmMain) {
                d.closeBox(form);
                binder.sync();
            }
        }
    }

    // Twips to pixels at the screen's logical resolution, each edge rounded on its own.
    static QRect pixels(const ui::Rect& r)
    {
        const double k = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0;
        const auto px = [k](double twips) { return static_cast<int>(std::lround(twips * k)); };
        const int left = px(r.Left), top = px(r.Top);
        return QRect(left, top, px(r.Left + r.Width) - left, px(r.Top + r.Height) - top);
    }

    // A plain &HBBGGRR colour; the platform's system colours (the top bit set) map to a scheme
    // and read as invalid here, which no widget shows.
    static QColor color(ui::Color c)
    {
        if (c & 0x80000000u)
            return {};
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    static void expectColor(const QPalette& p, QPalette::ColorRole role, ui::Color c)
    {
        if (color(c).isValid()) {
            EXPECT_EQ(p.color(QPalette::Active, role), color(c)) << "role " << role;
        }
    }

    static QImage image(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

    // A widget's size in device pixels, rounded as Qt rounds it.
    static QSize devicePixels(QSize size, qreal ratio) { return (QSizeF(size) * ratio).toSize(); }

    // How far two pictures of one size lie apart: their channels' differences, summed.
    static long long distance(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return std::numeric_limits<long long>::max() / 8;
        long long sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum;
    }

    static bool drawnInCode(const std::string& key)
    {
        const auto& keys = artwork::keys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

TEST_F(BuiltWidgets, EveryWidgetStandsWhereItsControlIsAndShowsWhenItDoes)
{
    eachWindow([&](ui::Form& form) {
        QWidget* window = binder.window(form);
        ASSERT_NE(window, nullptr);
        for (const ui::Control* c : form.controls()) {
            QWidget* w = binder.widget(*c);
            if (c->kind() == ui::Kind::Timer) {
                EXPECT_EQ(w, nullptr) << testsupport::label(*c);
                continue;
            }
            if (!w) {
                EXPECT_FALSE(testsupport::shownInModel(*c)) << testsupport::label(*c) << " shows without a widget";
                continue;
            }
            bool shown = w->isVisibleTo(window);
            // A picture its frame draws is shown there, its own widget hidden.
            if (auto* picture = dynamic_cast<ui::qt::ImageWidget*>(w); picture && picture->stage())
                shown = picture->shownOnStage() && picture->stage()->isVisibleTo(window);
            EXPECT_EQ(shown, testsupport::shownInModel(*c)) << testsupport::label(*c);
            // A line's widget holds its two ends; a label that sizes itself grows to its caption.
            if (c->kind() == ui::Kind::LineShape)
                continue;
            if (c->kind() == ui::Kind::Label && static_cast<const ui::Label*>(c)->AutoSize())
                continue;
            EXPECT_EQ(w->geometry(), pixels(c->rect())) << testsupport::label(*c);
        }
    });
}

TEST_F(BuiltWidgets, SiblingsLieInTheModelsOrderFrontToBack)
{
    eachWindow([&](ui::Form& form) {
        std::vector<const ui::Container*> containers{&form};
        for (ui::Control* c : form.controls())
            if (c->kind() == ui::Kind::Frame || c->kind() == ui::Kind::DrawingArea)
                containers.push_back(dynamic_cast<const ui::Container*>(c));
        for (const ui::Container* container : containers) {
            std::vector<const ui::Control*> wanted;  // those with a widget: a hidden one may have none yet
            for (const ui::Control* c : container->children())
                if (c->kind() != ui::Kind::Timer && binder.widget(*c))
                    wanted.push_back(c);
            // Declared first lies lowest, unless moved to the front or back since.
            std::stable_sort(wanted.begin(), wanted.end(),
                             [](const ui::Control* a, const ui::Control* b) { return a->zIndex() < b->zIndex(); });
            if (wanted.empty())
                continue;
            QWidget* parent = binder.widget(*wanted.front())->parentWidget();
            std::vector<const ui::Control*> stacked;
            for (QObject* o : parent->children())
                for (const ui::Control* c : wanted)
                    if (binder.widget(*c) == o)
                        stacked.push_back(c);
            std::vector<std::string> want, got;
            for (const ui::Control* c : wanted)
                want.push_back(testsupport::label(*c));
            for (const ui::Control* c : stacked)
                got.push_back(testsupport::label(*c));
            EXPECT_EQ(got, want);
        }
    });
}

TEST_F(BuiltWidgets, CaptionsAndColoursAreTheModels)
{
    eachWindow([&](ui::Form& form) {
        for (const ui::Control* c : form.controls()) {
            SCOPED_TRACE(testsupport::label(*c));
            QWidget* w = binder.widget(*c);
            if (!w)
                continue;
            const QString caption = QString::fromStdString(c->Caption());
            const QPalette& p = w->palette();
            switch (c->kind()) {
            case ui::Kind::Button: {
                auto* button = dynamic_cast<ui::qt::PictureButton*>(w);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), caption);
                expectColor(p, QPalette::ButtonText, c->ForeColor());
                const bool graphical = static_cast<const ui::Button*>(c)->graphical();
                if (!graphical) {
                    EXPECT_FALSE(button->faceColor().isValid());
                } else if (color(c->BackColor()).isValid()) {
                    EXPECT_EQ(button->faceColor(), color(c->BackColor()));
                }
                break;
            }
            case ui::Kind::OptionButton:
                EXPECT_EQ(static_cast<QAbstractButton*>(w)->text(), caption);
                expectColor(p, QPalette::Window, c->BackColor());
                expectColor(p, QPalette::WindowText, c->ForeColor());
                break;
            case ui::Kind::Label:
                EXPECT_EQ(dynamic_cast<ui::qt::LabelWidget*>(w)->caption(), caption);
                expectColor(p, QPalette::Window, c->BackColor());
                expectColor(p, QPalette::WindowText, c->ForeColor());
                break;
            case ui::Kind::Frame:
                EXPECT_EQ(dynamic_cast<ui::qt::FrameWidget*>(w)->caption(), caption);
                expectColor(p, QPalette::Window, c->BackColor());
                expectColor(p, QPalette::WindowText, c->ForeColor());
                break;
            case ui::Kind::TextBox:
                if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                    EXPECT_EQ(edit->text(), caption);
                }
                expectColor(p, QPalette::Base, c->BackColor());
                expectColor(p, QPalette::Text, c->ForeColor());
                break;
            case ui::Kind::DrawingArea:
                expectColor(p, QPalette::Window, c->BackColor());
                break;
            default:
                break;
            }
        }
    });
}

// Drawn for the screen: as many device pixels as the widget covers there, carrying the
// screen's pixel ratio, so that the picture takes the same room at any scale.
TEST_F(BuiltWidgets, EveryPictureShownIsThePictureDrawnDirectlyAtItsSize)
{
    int compared = 0;
    eachWindow([&](ui::Form& form) {
        for (const ui::Control* c : form.controls()) {
            SCOPED_TRACE(testsupport::label(*c));
            QWidget* w = binder.widget(*c);
            if (!w)
                continue;
            if (c->kind() == ui::Kind::Button && static_cast<const ui::Button*>(c)->graphical() &&
                drawnInCode(static_cast<const ui::Button*>(c)->Picture())) {
                const QPixmap shown = dynamic_cast<ui::qt::PictureButton*>(w)->picture();
                ASSERT_FALSE(shown.isNull());
                EXPECT_EQ(shown.devicePixelRatio(), w->devicePixelRatio());
                EXPECT_LE(shown.deviceIndependentSize().width(), w->width());
                EXPECT_LE(shown.deviceIndependentSize().height(), w->height());
                EXPECT_EQ(image(shown),
                          image(artwork::draw(static_cast<const ui::Button*>(c)->Picture(), shown.size())));
                ++compared;
            }
            if (c->kind() == ui::Kind::Image && testsupport::shownInModel(*c) &&
                drawnInCode(static_cast<const ui::Image*>(c)->Picture())) {
                auto* label = static_cast<QLabel*>(w);
                const QPixmap shown = label->pixmap();
                ASSERT_FALSE(shown.isNull());
                EXPECT_EQ(shown.devicePixelRatio(), w->devicePixelRatio());
                EXPECT_EQ(shown.size(), devicePixels(label->contentsRect().size(), w->devicePixelRatio()));
                EXPECT_EQ(image(shown),
                          image(artwork::draw(static_cast<const ui::Image*>(c)->Picture(), shown.size())));
                ++compared;
            }
        }
    });
    // The launcher's, the About box's and the calculator's pictures at the least.
    EXPECT_GT(compared, 20);
}

// On a screen of more than one device pixel to a logical one, what each window shows of its
// opaque pictures is the picture drawn at that screen's pixels, not the one-to-one drawing
// blown up: its edges are as sharp as at 1x.
TEST_F(BuiltWidgets, EachWindowsPicturesAreAsSharpOnAHighDensityScreen)
{
    const qreal ratio = qApp->devicePixelRatio();
    if (ratio <= 1)
        GTEST_SKIP() << "runs where QT_SCALE_FACTOR makes a screen of more than one device pixel a pixel";
    int compared = 0;
    eachWindow([&](ui::Form& form) {
        QWidget* window = binder.window(form);
        ASSERT_NE(window, nullptr);
        const QImage seen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(seen.devicePixelRatio(), ratio);
        for (const ui::Control* c : form.controls()) {
            if (c->kind() != ui::Kind::Image || !testsupport::shownInModel(*c) || !inView(*c))
                continue;
            const std::string key = static_cast<const ui::Image*>(c)->Picture();
            auto* label = dynamic_cast<QLabel*>(binder.widget(*c));
            // A disabled picture is shown greyed by the style: what it shows is not the drawing.
            if (!drawnInCode(key) || label == nullptr || !label->isEnabled() || label->pixmap().hasAlphaChannel())
                continue;
            SCOPED_TRACE(testsupport::label(*c));
            const QRect room = label->contentsRect();
            const QSize size = devicePixels(room.size(), ratio);
            const QPoint at = label->parentWidget()->mapTo(window, label->geometry().topLeft() + room.topLeft());
            const QImage part = seen.copy(QRect((QPointF(at) * ratio).toPoint(), size));
            const QImage sharp = image(artwork::draw(key, size));
            const QImage once = image(artwork::draw(key, room.size()));
            const QImage nearest = once.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const QImage smooth = once.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const long long fromSharp = distance(part, sharp);
            EXPECT_LT(4 * fromSharp, distance(part, nearest)) << key;
            EXPECT_LT(4 * fromSharp, distance(part, smooth)) << key;
            if (ratio == std::round(ratio)) {
                EXPECT_EQ(fromSharp, 0) << key << ": shown pixel for pixel";
            }
            ++compared;
        }
        if (form.name() == window::frmMain)
            window->grab().save(QString::fromStdString(
                testsupport::artifactPath("launcher-at-" + std::to_string(int(ratio * 100)) + ".png")));
    });
    // The launcher's pictures, the About box's logo and the calculator's slide rule at the least.
    EXPECT_GE(compared, 4);
}

}  // namespace
