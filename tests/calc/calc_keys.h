// Drives the calculator by key names, so that a test reads as the keys a user presses:
// "2 + 3 X 4 =" presses 2, +, 3, X, 4, =; a number such as 12.5 presses each character.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/engine/kavocalc.h"
#include "numeric/text.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "support/test_desktop.h"

namespace calctest {

using calc::KavoCalc;

// Names of the keys besides digits and ".": the operators by caption, the power class by
// what it computes, and the entry and clearing keys.
inline bool pressKey(KavoCalc& k, const std::string& key)
{
    static const char* const operators[] = {"+", "-", "=", "X", "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root"};
    for (int i = 0; i < 12; ++i) {
        if (key == operators[i]) {
            k.Operator_Click(i);
            return true;
        }
    }
    if (key == "(")
        k.cmdOpenP_Click();
    else if (key == ")")
        k.cmdCloseP_Click();
    else if (key == "+/-")
        k.Sign_Click();
    else if (key == "Del")
        k.cmdDelete_Click();
    else if (key == "exp")
        k.cmdExp_Click();
    else if (key == "CA")
        k.Cancel_Click();
    else if (key == "CE")
        k.CancelEntry_Click();
    else if (key == "Back")
        k.cmdBack_Click();
    else
        return false;
    return true;
}

// Splits "2 + 3" into key names; a number becomes one key per character.
inline std::vector<std::string> keyList(const std::string& keys)
{
    std::vector<std::string> out;
    std::istringstream in(keys);
    std::string word;
    while (in >> word) {
        const bool number = word.find_first_not_of("0123456789.") == std::string::npos;
        if (number) {
            for (char c : word)
                out.emplace_back(1, c);
        } else {
            out.push_back(word);
        }
    }
    return out;
}

inline void press(KavoCalc& k, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
            k.Number_Click(key[0] - '0');
        else if (key == ".")
            k.cmdDeci_Click();
        else
            ASSERT_TRUE(pressKey(k, key)) << "unknown key " << key;
    }
}

// Saves codes as the key log of an entry row, as "=" stores a formula.
inline void saveRow(KavoCalc& k, int row, const std::vector<int16_t>& codes)
{
    auto& r = k.EntryTable[static_cast<size_t>(row)];
    for (size_t i = 0; i < codes.size(); ++i)
        r[calc::column::Log + i] = codes[i];
    r[calc::column::LastCode] = static_cast<int>(codes.size()) - 1;
}

// A calculator freshly opened on its own desktop.
class Session {
public:
    Session()
    {
        shell::registerShellWindows(d.desktop);
        calc::registerCalculator(d.desktop);
        d.desktop.show(KavoCalc::Name);
    }
    KavoCalc& k() { return *d.desktop.form<KavoCalc>(KavoCalc::Name); }
    void press(const std::string& keys) { calctest::press(k(), keyList(keys)); }
    void press(const std::vector<std::string>& keys) { calctest::press(k(), keys); }
    std::string display() { return k().Readout.Caption(); }
    std::string formula() { return k().lblFormula.Caption(); }
    std::vector<int16_t> log()
    {
        return {k().Order.begin(), k().Order.begin() + std::max<int>(0, k().OrderCount)};
    }
    std::vector<std::string> messages() { return d.messageTexts(); }

    // Plays the recorded log again from its start value, as Back does, with every key.
    std::string replay()
    {
        const std::vector<int16_t> codes = log();
        const numeric::Variant start = k().EntryStartValue[0];
        k().Cancel_Click();
        k().EntryStartValue[0] = start;
        k().pubNewT();
        for (size_t i = 0; i < codes.size(); ++i) {
            k().pubCola(codes[i]);
            k().OrderCount = static_cast<int16_t>(i + 1);
        }
        return display();
    }

    testsupport::TestDesktop d;
};

struct Row {
    const char* keys;
    const char* display;
    std::optional<std::string> formula = std::nullopt;
    std::vector<std::string> messages = {};
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) { return os << '"' << r.keys << '"'; }

// The display without its grouping: the start value of a log is the result as "=" found it,
// before the result was grouped (1,234. comes back as 1234).
inline std::string ungrouped(std::string text)
{
    std::erase(text, ',');
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Checks a row, then that Back after its last key shows what the keys before it showed,
// where the last key added exactly one code to the log, and that replaying the log that the
// keys left shows their display again. Returns whether Back applied.
inline bool checkRow(const Row& row)
{
    const std::vector<std::string> keys = keyList(row.keys);
    Session full;
    full.press(keys);
    EXPECT_EQ(full.display(), row.display) << row;
    if (row.formula) {
        EXPECT_EQ(full.formula(), *row.formula) << row;
    }
    EXPECT_EQ(full.messages(), row.messages) << row;
    for (const ui::Message& m : full.d.messages()) {
        EXPECT_EQ(m.title, " Orlenta") << row;
        EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation) << row;
    }
    EXPECT_TRUE(numeric::CDbl(full.display()).has_value()) << row;
    const std::vector<int16_t> fullLog = full.log();
    const std::string fullDisplay = full.display();

    bool backApplied = false;
    if (!keys.empty()) {
        Session before;
        before.press(std::vector<std::string>(keys.begin(), keys.end() - 1));
        const std::vector<int16_t> shortLog = before.log();
        // A first digit after "=" starts the log afresh from 0: Back then shows 0.
        const bool oneMore = fullLog.size() == shortLog.size() + 1 &&
                             std::equal(shortLog.begin(), shortLog.end(), fullLog.begin()) &&
                             before.k().EntryStartValue[0] == full.k().EntryStartValue[0];
        if (oneMore) {
            backApplied = true;
            Session back;
            back.press(keys);
            back.k().cmdBack_Click();
            EXPECT_EQ(ungrouped(back.display()), ungrouped(before.display())) << row << " then Back";
            EXPECT_EQ(back.log(), shortLog) << row << " then Back";
            EXPECT_EQ(back.k().ParenLevel, before.k().ParenLevel) << row << " then Back";
        }
    }
    EXPECT_EQ(ungrouped(full.replay()), ungrouped(fullDisplay)) << row << " replayed";
    return backApplied;
}

}  // namespace calctest
