// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a calculator key repaints, on real widgets: the controls whose look it changed, and
// those that share pixels with them, and no other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/operators.h"
#include "calc/window/kavocalc.h"
#include "program_windows.h"
#include "support/qt_window.h"

namespace {

using calc::KavoCalc;
using testsupport::label;

// The widgets that receive a paint while counting is on.
class PaintWatch : public QObject {
public:
    bool counting = false;
    std::set<const QWidget*> painted;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (counting && e->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(o))
                painted.insert(w);
        return false;
    }
};

// How a control looks on screen: whether it shows, where, and its pixels (its own and its
// children's).
struct Look {
    bool shown = false;
    QRect at;  // in the window
    QImage pixels;
    bool operator==(const Look& o) const { return shown == o.shown && (!shown || (at == o.at && pixels == o.pixels)); }
};

class KeyRepaints : public testsupport::ProgramWindowsTest {
protected:
    KeyRepaints() { QApplication::instance()->installEventFilter(&watch); }
    ~KeyRepaints() override { QApplication::instance()->removeEventFilter(&watch); }

    void settle()
    {
        binder.sync();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    // Every control with a widget, and the window itself (under the name "window").
    std::map<std::string, QWidget*> widgets(const ui::Form& form) const
    {
        std::map<std::string, QWidget*> out{{"window", binder.window(form)}};
        for (const ui::Control* c : form.controls())
            if (QWidget* w = binder.widget(*c))
                out[label(*c)] = w;
        return out;
    }

    // Each control as the window shows it: the window's pixels where it lies.
    std::map<std::string, Look> looks(const ui::Form& form) const
    {
        std::map<std::string, Look> out;
        QWidget* window = binder.window(form);
        const QImage shot = window->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        for (const auto& [name, w] : widgets(form)) {
            Look look;
            look.shown = w->isVisible();
            if (look.shown) {
                look.at = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
                const QRect pixels(look.at.topLeft() * ratio, look.at.size() * ratio);
                look.pixels = shot.copy(pixels);
            }
            out[name] = look;
        }
        return out;
    }

    struct Outcome {
        std::set<std::string> changed, repainted;
        std::map<std::string, Look> before, after;
    };

    // The user's action, with what it changed on screen and what it repainted.
    Outcome act(const ui::Form& form, const std::function<void()>& action)
    {
        settle();
        Outcome o;
        o.before = looks(form);
        settle();  // the grabs paint too
        const QWidget* focused = QApplication::focusWidget();
        watch.painted.clear();
        watch.counting = true;
        action();
        settle();
        watch.counting = false;
        o.after = looks(form);
        const auto all = widgets(form);
        for (const auto& [name, look] : o.after)
            if (!(look == o.before[name]))
                o.changed.insert(name);
        // Qt repaints the key that loses the focus to the clicked one (its focus state).
        for (const auto& [name, w] : all)
            if (w == focused && w != QApplication::focusWidget())
                o.changed.insert(name);
        for (const auto& [name, w] : all)
            for (const QWidget* p : watch.painted)
                if (p == w || (w != binder.window(form) && w->isAncestorOf(p)))
                    o.repainted.insert(name);
        return o;
    }

    // Each control repainted changed its look or shares pixels with one that did (drawn over
    // or under it, or holding it); each control without children whose look changed was repainted.
    testing::AssertionResult onlyChangedRepainted(const Outcome& o, const ui::Form& form) const
    {
        const auto all = widgets(form);
        const auto place = [&](const std::string& name) { return o.before.at(name).at | o.after.at(name).at; };
        for (const std::string& name : o.repainted) {
            if (o.changed.count(name))
                continue;
            bool shares = false;
            for (const std::string& other : o.changed)
                shares = shares || (place(name).intersects(place(other)) && name != "window" && other != "window");
            if (!shares)
                return testing::AssertionFailure() << name << " was repainted, its look unchanged";
        }
        for (const std::string& name : o.changed) {
            const QWidget* w = all.at(name);
            const bool leaf = w->findChildren<QWidget*>().isEmpty();
            if (leaf && o.after.at(name).shown && !o.repainted.count(name))
                return testing::AssertionFailure() << name << " changed its look and was not repainted";
        }
        return testing::AssertionSuccess();
    }

    void click(const ui::Control& c) { testsupport::clickAt(binder.widget(c)); }

    PaintWatch watch;
};

std::string names(const std::set<std::string>& s)
{
    std::string out;
    for (const std::string& n : s)
        out += n + " ";
    return out;
}

// From a calculation done with a memory stored, each key through the mouse or the keyboard
// repaints what it changed: a digit the display and the keys it makes available or not, "="
// the result, CA the display in its new colour and the window around the keys, not the keys.
TEST_F(KeyRepaints, EachKeyRepaintsOnlyWhatItChanged)
{
    auto& k = show<KavoCalc>();
    ASSERT_TRUE(activated(k));
    settle();
    for (ui::Control* c : std::vector<ui::Control*>{&k.Number[1], &k.Number[2], &k.cmdDeci, &k.Number[5], &k.MMMin[3],
                                                    &k.Operator[calc::op::Plus], &k.Number[3],
                                                    &k.Operator[calc::op::Equals]}) {
        click(*c);
        settle();
    }
    ASSERT_EQ(k.Readout.Caption(), "15.5");
    ASSERT_EQ(k.MMMout[3].Caption(), "12.5");

    struct Step {
        const char* what;
        std::function<void()> press;
        size_t most;  // controls the step repaints at most: a handful, never the keypad
        const ui::Control* clicked = nullptr;  // shows pressed for a moment
    };
    const std::vector<Step> steps = {
        {"a digit after the result", [&] { click(k.Number[7]); }, 25, &k.Number[7]},
        {"a second digit", [&] { click(k.Number[8]); }, 6, &k.Number[8]},
        {"a digit typed", [&] { testsupport::pressKey(Qt::Key_4, QStringLiteral("4")); }, 6},
        {"plus", [&] { click(k.Operator[calc::op::Plus]); }, 25, &k.Operator[calc::op::Plus]},
        {"a digit", [&] { click(k.Number[2]); }, 25, &k.Number[2]},
        {"equals", [&] { click(k.Operator[calc::op::Equals]); }, 25, &k.Operator[calc::op::Equals]},
        {"a digit after the result", [&] { click(k.Number[6]); }, 25, &k.Number[6]},
        {"CA after a typed number", [&] { click(k.Cancel); }, 25, &k.Cancel},
        {"CA again", [&] { click(k.Cancel); }, 10, &k.Cancel},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Outcome o = act(k, step.press);
        if (step.clicked)
            o.changed.insert(label(*step.clicked));
        EXPECT_TRUE(onlyChangedRepainted(o, k)) << "changed: " << names(o.changed) << "\nrepainted: " << names(o.repainted);
        EXPECT_LE(o.repainted.size(), step.most) << names(o.repainted);
    }
}

// A key whose action changes nothing on screen repaints nothing: the ")" key, unavailable
// without an open parenthesis, lets the click through to the window under it.
TEST_F(KeyRepaints, AKeyThatChangesNothingRepaintsNothing)
{
    auto& k = show<KavoCalc>();
    ASSERT_TRUE(activated(k));
    click(k.Number[9]);
    settle();
    ASSERT_FALSE(k.cmdCloseP.Enabled());
    const Outcome o = act(k, [&] { click(k.cmdCloseP); });
    EXPECT_EQ(o.changed, std::set<std::string>{}) << names(o.changed);
    EXPECT_EQ(o.repainted, std::set<std::string>{}) << names(o.repainted);
}

}  // namespace
