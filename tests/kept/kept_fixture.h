// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run of the program on a headless desktop, what a user sees of a window, and a random user
// for the tests of the work kept from one run to the next.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/kept_work.h"
#include "app/windows.h"
#include "kept/fields.h"
#include "support/test_desktop.h"
#include "window_names.h"

namespace kepttest {

// A file's bytes, as the tests read what the program kept.
inline std::string contentsOf(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Every window of the program registered, the launcher shown: one start of the program.
struct ProgramRun {
    ProgramRun()
    {
        app::registerAllWindows(d.desktop);
        d.desktop.show(window::frmMain);
    }
    template <class T>
    T& window(const char* name)
    {
        d.desktop.show(name);
        return *d.desktop.form<T>(name);
    }
    ui::Form& form(const char* name) { return *d.desktop.form(name); }
    std::string kept() { return app::keptText(d.desktop); }
    // The kept fields of the windows `earlier` names, as they are now: a refused file may have
    // made a window it names (fresh, not opened), which changes nothing a user can see.
    bool keepsAsBefore(const std::string& earlier)
    {
        kept::Tree was = kept::Tree::parse(earlier), now = kept::Tree::parse(kept());
        kept::Tree& nowWindows = now["windows"];
        for (auto it = nowWindows.begin(); it != nowWindows.end();)
            it = was["windows"].contains(it.key()) ? std::next(it) : nowWindows.erase(it);
        return was == now;
    }

    testsupport::TestDesktop d;
};

// Every control of a window as a user sees it, by name: text, state, place, colours, value;
// a grid's cells; and the window's own caption and place.
inline std::map<std::string, std::string> looks(ui::Form& f)
{
    std::map<std::string, std::string> out;
    for (const ui::Control* c : f.controls()) {
        std::ostringstream os;
        os << '\'' << c->Caption() << "' " << (c->Visible() ? "shown" : "hidden") << ' '
           << (c->Enabled() ? "enabled" : "disabled") << " at " << c->Left() << ',' << c->Top() << ' ' << c->Width()
           << 'x' << c->Height() << std::hex << " fore " << c->ForeColor() << " back " << c->BackColor() << std::dec;
        if (const auto* bar = dynamic_cast<const ui::ScrollBar*>(c))
            os << " value " << bar->Value() << " of " << bar->Min() << ".." << bar->Max();
        if (const auto* option = dynamic_cast<const ui::OptionButton*>(c))
            os << (option->Value() ? " chosen" : " not chosen");
        if (const auto* grid = dynamic_cast<const ui::Grid*>(c))
            for (int r = 0; r < grid->Rows(); ++r)
                for (int col = 0; col < grid->Cols(); ++col)
                    os << " [" << r << ',' << col << "]" << grid->TextMatrix(r, col);
        const std::string name = c->index() < 0 ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
        out[name + "#" + std::to_string(out.size())] = os.str();
    }
    std::ostringstream os;
    os << '\'' << f.Caption() << "' " << (f.Loaded() ? "loaded" : "not loaded") << " at " << f.Left() << ','
       << f.Top() << ' ' << f.Width() << 'x' << f.Height() << std::hex << " back " << f.BackColor();
    out["(window)"] = os.str();
    return out;
}

// Texts a user may type into any box: numbers of several kinds, and what is no number.
inline const std::vector<std::string>& typedTexts()
{
    static const std::vector<std::string> texts = {"12",   "3.5",     "-2",  "1e3", "abc", "",   "0",
                                                   "150",  "1,234.5", "7",   "0.25", "99999999", "4", "-0.5"};
    return texts;
}

// One action of a user on `f`: a box typed into, a slider moved, a grid cell or a key clicked,
// among the controls within reach. Message boxes answer No, input boxes are cancelled.
inline void randomAction(testsupport::TestDesktop& d, ui::Form& f, std::mt19937& random)
{
    std::vector<ui::Control*> reachable;
    for (ui::Control* c : f.controls())
        if (c->inView() && c->kind() != ui::Kind::Frame && c->kind() != ui::Kind::LineShape &&
            c->kind() != ui::Kind::Timer && c->kind() != ui::Kind::Image)
            reachable.push_back(c);
    if (reachable.empty())
        return;
    ui::Control* c = reachable[std::uniform_int_distribution<size_t>(0, reachable.size() - 1)(random)];
    if (auto* box = dynamic_cast<ui::TextBox*>(c)) {
        const auto& texts = typedTexts();
        d.type(*box, texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random)]);
    } else if (auto* bar = dynamic_cast<ui::ScrollBar*>(c)) {
        d.scroll(*bar, std::uniform_int_distribution<int>(bar->Min() < bar->Max() ? bar->Min() : bar->Max(),
                                                          bar->Min() < bar->Max() ? bar->Max() : bar->Min())(random));
    } else if (auto* grid = dynamic_cast<ui::Grid*>(c)) {
        if (grid->Rows() > 0 && grid->Cols() > 0)
            d.clickCell(*grid, std::uniform_int_distribution<int>(0, grid->Rows() - 1)(random),
                        std::uniform_int_distribution<int>(0, grid->Cols() - 1)(random));
    } else {
        d.click(*c);
    }
}

// A disk that is full until the test frees it, and the writes tried on it: a kept work's
// write call (StateFile::setWriteCall).
// Atomic: the program writes on a thread of its own.
inline std::atomic<bool> diskFull = false;
inline std::atomic<int> writesTried = 0;
inline ssize_t writeUnlessFull(int fd, const void* bytes, size_t count)
{
    ++writesTried;
    if (diskFull) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, bytes, count);
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-kept-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kepttest
