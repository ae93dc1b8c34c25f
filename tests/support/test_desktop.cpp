// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/test_desktop.h"

#include <algorithm>

namespace testsupport {

ui::MsgResult ScriptedDialogs::MsgBox(const ui::Message& message)
{
    messages.push_back(message);
    if (whileOpen)
        whileOpen(message);
    if (message.buttons == ui::MsgButtons::OK)
        return ui::MsgResult::OK;
    if (answers.empty())
        return ui::MsgResult::No;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText)
{
    inputBoxes.push_back({prompt, title, defaultText});
    if (inputs.empty())
        return std::nullopt;
    auto input = inputs.front();
    inputs.pop_front();
    return input;
}

double FixedMetrics::textWidth(const std::string& text, const ui::Font& font) const
{
    size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++characters;
    return static_cast<double>(characters) * font.Size * 10;
}

TestWorker::~TestWorker()
{
    for (Held& h : held_)
        h.job.request_stop();
    for (Held& h : held_)
        h.job.join();
}

void TestWorker::run(std::function<void(std::stop_token)> job, std::function<void()> done)
{
    if (!hold) {
        job(std::stop_token());
        done();
        return;
    }
    held_.push_back({std::jthread(std::move(job)), std::move(done)});
}

void TestWorker::release()
{
    while (!held_.empty()) {
        Held h = std::move(held_.front());
        held_.pop_front();
        h.job.join();
        h.done();
    }
}

TestDesktop::TestDesktop()
    : desktop(ui::Services{dialogs, clipboard, printDevice, help, metrics, &worker, &files, &pictures})
{
    desktop.setObserver(&shownNow);
}

std::optional<std::string> ScriptedFiles::answer(const ui::FileRequest& request)
{
    requests.push_back(request);
    if (answers.empty())
        return std::nullopt;
    auto path = answers.front();
    answers.pop_front();
    return path;
}

std::optional<size_t> ShownNow::popupMenu(ui::Control&, const std::vector<ui::MenuEntry>& entries,
                                          std::optional<std::pair<double, double>>)
{
    auto& texts = menus.emplace_back();
    for (const auto& e : entries)
        texts.push_back(e.text);
    if (menuChoices.empty())
        return std::nullopt;
    const std::string choice = menuChoices.front();
    menuChoices.pop_front();
    const auto it = std::find(texts.begin(), texts.end(), choice);
    return it == texts.end() ? std::nullopt : std::optional<size_t>(size_t(it - texts.begin()));
}

bool TestDesktop::menu(ui::Control& c, const std::string& entry)
{
    const size_t before = shownNow.menus.size();
    shownNow.menuChoices.push_back(entry);
    ui::input::contextMenu(c, std::pair{0.0, 0.0});
    if (shownNow.menus.size() == before) {
        shownNow.menuChoices.pop_back();
        return false;
    }
    const auto& shown = shownNow.menus.back();
    return std::find(shown.begin(), shown.end(), entry) != shown.end();
}

void TestDesktop::type(ui::TextBox& box, std::string_view text, ui::Control* next)
{
    ui::input::type(box, text);
    if (next)
        ui::input::focus(*next);
}

void TestDesktop::keys(ui::Form& f, std::string_view text)
{
    for (char c : text)
        ui::input::keyPress(f, static_cast<unsigned char>(c));
}

void TestDesktop::tick(ui::Timer& t, int times)
{
    for (int i = 0; i < times; ++i)
        ui::input::tick(t);
}

int TestDesktop::elapse(ui::Timer& t, int ms)
{
    int& waited = timerWaits_[&t];
    int fired = 0;
    while (t.running()) {
        const int due = t.Interval() - waited;
        if (ms < due) {
            waited += ms;
            return fired;
        }
        ms -= due;
        waited = 0;
        ui::input::tick(t);
        ++fired;
    }
    waited = 0;
    return fired;
}

int TestDesktop::elapse(ui::Form& f, int ms)
{
    int fired = 0;
    for (ui::Control* c : f.controls())
        if (c->kind() == ui::Kind::Timer)
            fired += elapse(static_cast<ui::Timer&>(*c), ms);
    return fired;
}

std::vector<std::string> TestDesktop::messageTexts() const
{
    std::vector<std::string> out;
    for (const auto& m : dialogs.messages)
        out.push_back(m.text);
    return out;
}

std::vector<std::string> unattachedClicks(const ui::Form& form, const std::set<std::string>& pending)
{
    std::vector<std::string> missing;
    for (const ui::Control* c : form.controls()) {
        if (c->kind() != ui::Kind::Button && c->kind() != ui::Kind::OptionButton)
            continue;
        const std::string name = c->index() < 0 ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
        if (!c->onClick && !pending.count(name) && !pending.count(c->name()))
            missing.push_back(name);
    }
    return missing;
}

}  // namespace testsupport
