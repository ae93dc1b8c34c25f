// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every key of every window, read through Qt's interface as a screen reader reads it: its name
// begins with what the key shows, a caption's words or a picture's symbols spoken.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "program_windows.h"
#include "ui/form.h"
#include "window_names.h"

namespace {

using testsupport::label;

// What each picture on a key shows, as a reader speaks it; nullptr for a picture that shows no
// words or symbols (an icon, a photo, a counting picture), whose key is named for what it opens.
struct PictureWords {
    const char* picture;
    const char* spoken;
};
constexpr PictureWords Spoken[] = {
    {"pic:calc-expx", "e to the x"},
    {"pic:calc-tenpowx", "10 to the x"},
    {"pic:calc-xpowy", "x to the y"},
    {"pic:calc-xrooty", "y-th root of x"},
    {"pic:calc-xsquare", "x squared"},
    {"pic:calc-xcube", "x cubed"},
    {"pic:calc-sqrt", "square root of x"},
    {"pic:calc-cuberoot", "cube root of x"},
    {"pic:calc-area", "pi D squared over 4"},
    {"pic:calc-divide", "divided by"},
    {"pic:calc-pytha-to", "square root of x squared plus y squared"},
    {"pic:calc-pytha-from", "square root of the absolute value of x squared minus y squared"},
    {"pic:calc-pytha-plus", "square root of 1 plus x squared"},
    {"pic:calc-pytha-one", "square root of 1 minus x squared"},
    {"pic:about-button", "About Vantorel"},
    {"pic:calc-button", "Orlenta"},
    {"pic:thanks", "Thanks"},
    {"pic:help", "HELP"},
    {"pic:icon-sum", nullptr},
    {"pic:icon-calc", nullptr},
    {"pic:icon-lease", nullptr},
    {"pic:icon-loan", nullptr},
};

// Captions that are a symbol rather than words, as a reader speaks them.
struct CaptionWords {
    const char* caption;
    const char* spoken;
};
constexpr CaptionWords SpokenCaptions[] = {
    {"c", "clear"},  // a memory row's clear key
};

// A caption as the screen draws it: "&x" shows x, "&&" shows &; its blanks and lines read as one.
QString drawn(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text.simplified();
}

// `name` begins with `start` as words: what follows is nothing or no letter or digit.
bool beginsWith(const QString& name, const QString& start)
{
    if (start.isEmpty() || !name.startsWith(start, Qt::CaseInsensitive))
        return false;
    return name.size() == start.size() || !name.at(start.size()).isLetterOrNumber();
}

// What a reader presses: keys, options, the packaged document and the pictures that take a click.
bool isKey(const ui::Control& c)
{
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton:
    case ui::Kind::Ole: return true;
    case ui::Kind::Image: return static_cast<bool>(c.onClick);
    default: return false;
    }
}

std::string pictureOf(const ui::Control& c)
{
    if (c.kind() == ui::Kind::Button && static_cast<const ui::Button&>(c).graphical())
        return static_cast<const ui::Button&>(c).Picture();
    if (c.kind() == ui::Kind::Image)
        return static_cast<const ui::Image&>(c).Picture();
    return {};
}

class KeyNames : public testsupport::ProgramWindowsTest {
protected:
    // The name the key's widget gives assistive tools, or nothing when it has no widget yet.
    std::optional<QString> heard(const ui::Control& c)
    {
        QWidget* w = binder.widget(c);
        QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        if (!i)
            return std::nullopt;
        return i->text(QAccessible::Name);
    }

    // Checks the key's name against what it shows; false where the key shows nothing to speak.
    bool check(const ui::Control& c, const QString& name)
    {
        const std::string where = c.form().name() + "." + label(c);
        std::vector<QString> shown;
        if (const QString caption = drawn(c.Caption()); !caption.isEmpty()) {
            shown.push_back(caption);
            for (const CaptionWords& w : SpokenCaptions)
                if (caption == QLatin1String(w.caption))
                    shown.push_back(QString::fromUtf8(w.spoken));
        }
        if (const std::string picture = pictureOf(c); !picture.empty()) {
            const auto* words = std::find_if(std::begin(Spoken), std::end(Spoken),
                                             [&](const PictureWords& p) { return picture == p.picture; });
            if (words == std::end(Spoken)) {
                ADD_FAILURE() << where << " shows " << picture << ", which this test cannot read";
                return false;
            }
            if (words->spoken)
                shown.push_back(QString::fromUtf8(words->spoken));
        }
        if (shown.empty())
            return false;
        const bool begins =
            std::any_of(shown.begin(), shown.end(), [&](const QString& s) { return beginsWith(name, s); });
        EXPECT_TRUE(begins) << where << " shows \"" << shown.front().toStdString() << "\", heard \""
                            << name.toStdString() << "\"";
        return true;
    }
};

// Each window in the states that show its other keys; a key that no state shows is shown
// alone at the end, so that every key of every window is heard once.
TEST_F(KeyNames, EveryKeyIsNamedFirstForWhatItShows)
{
    struct State {
        const char* window;
        const char* name;
        std::vector<std::pair<const char*, int>> clicks;  // from the window as it opens
    };
    std::vector<State> states;
    for (const char* name : window::all)
        states.push_back({name, "as it opens", {}});
    states.push_back({window::frmMain, "its finance column", {{"cmdFinances", -1}}});
    states.push_back({window::KavoCalc, "equation panel", {{"cmdTeqn", -1}}});
    states.push_back({window::KavoCalc, "Assist panel", {{"cmdAssist", -1}}});
    states.push_back({window::KavoCalc, "graph page", {{"cmdGraph", -1}}});
    states.push_back({window::KavoCalc, "graph demonstration", {{"cmdGraph", -1}, {"cmdGoDemo", -1}}});

    std::map<std::string, std::set<std::string>> heardKeys;  // by window, by label
    int spoken = 0;
    for (const State& state : states) {
        SCOPED_TRACE(std::string(state.window) + " " + state.name);
        ui::Form& form = open(state.window);
        for (const auto& [name, index] : state.clicks)
            d.click(control(form, name, index));
        binder.sync();
        for (const ui::Control* c : form.controls()) {
            if (!isKey(*c) || !testsupport::shownInModel(*c))
                continue;
            const std::optional<QString> name = heard(*c);
            if (!name)
                continue;
            heardKeys[form.name()].insert(label(*c));
            spoken += check(*c, *name);
        }
        d.desktop.unload(form);
    }
    for (const char* window : window::all) {
        ui::Form& form = open(window);
        for (ui::Control* c : form.controls()) {
            if (!isKey(*c) || heardKeys[window].count(label(*c)))
                continue;
            SCOPED_TRACE(std::string(window) + "." + label(*c) + " shown alone");
            for (ui::Control* at = c; at; at = at->parent().asControl())
                at->setVisible(true);
            binder.sync();
            const std::optional<QString> name = heard(*c);
            ASSERT_TRUE(name.has_value());
            spoken += check(*c, *name);
        }
        d.desktop.unload(form);
    }
    EXPECT_GT(spoken, 150);
}

}  // namespace
