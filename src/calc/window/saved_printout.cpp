// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Print key's printout: the saved formulas with their answers and the saved calculations,
// under the product name and the logo, a new document whenever a page's line count is full.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/window/kavocalc.h"
#include "numeric/format.h"
#include "numeric/text.h"
#include "print/logo.h"

namespace calc {

namespace {

namespace text {
constexpr const char* PrintQuestion = " Print out Equations/Calculations ??? ";
constexpr const char* QuestionTitle = " Orlenta ";
constexpr const char* Equations = "EQUATIONS";
constexpr const char* Calculations = "CALCULATIONS";
constexpr const char* EquationNumber = "Eqn #";
constexpr const char* CalculationNumber = "Calc #";
constexpr const char* NumberPattern = " 0      ";
constexpr const char* EqualsZero = " 0 ";
constexpr const char* NoAnswer = "  : No Answer Calculated ";
constexpr const char* FirstAnswer = "    : Ans# 1= ";
constexpr const char* NextAnswer = "    : Ans#";
constexpr const char* AnswerEquals = "= ";
}  // namespace text

constexpr int NameY = 1200;
constexpr double BodySize = 11;
constexpr int HeadingColumn = 20, LineColumn = 13, FormulaColumn = 24, ContinuationColumn = 30;
constexpr size_t LongLine = 90;
constexpr size_t NoAnswerTail = 45, AnswerTail = 60;
constexpr size_t AnswerLineWidth = 45;  // characters of answer values before a line wraps
constexpr int16_t FullPage = 62, HeadingLines = 9, NewDocumentLines = 7;
constexpr int LastRow = 33;
constexpr double ClosingLogoX = 15000, ClosingLogoY = 9400;
// Room for the logo's outline pen at the printable area's edge, at any printer resolution.
constexpr double EdgeClearance = 72;

std::string lastCharacters(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The body's lines and the count that decides when a document is full.
class Body {
public:
    explicit Body(ui::Printer& printer) : p_(printer) {}

    void at(int column, const std::string& line) { p_.Print({ui::Tab{column}, line}); }
    void emptyLine() { p_.Print(); }
    void count(int lines) { c_ = static_cast<int16_t>(c_ + lines); }
    void start(int16_t lines) { c_ = lines; }
    // Past a full page the document ends; the next starts seven lines down.
    void endDocumentWhenFull()
    {
        if (c_ <= FullPage)
            return;
        p_.EndDoc();
        for (int i = 0; i < NewDocumentLines; ++i)
            emptyLine();
        c_ = NewDocumentLines;
    }

private:
    ui::Printer& p_;
    int16_t c_ = 0;
};

// The answers of a saved formula, as many to a line as fit 45 characters of values once the
// line holds three.
std::vector<std::string> answerLines(const std::vector<double>& answers)
{
    std::vector<std::string> lines;
    if (answers.empty())
        return lines;
    std::string line = text::FirstAnswer + numeric::Str(answers[0]);
    size_t width = numeric::CStr(answers[0]).size();
    for (size_t j = 2; j <= answers.size(); ++j) {
        const double t = answers[j - 1];
        width += numeric::CStr(t).size();
        if (width > AnswerLineWidth && j > 3) {
            lines.push_back(line);
            line.clear();
            width = 0;
        }
        line += text::NextAnswer + numeric::Str(static_cast<double>(j)) + text::AnswerEquals + numeric::Str(t);
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

void KavoCalc::cmdPrint_Click()
{
    const EngineAction action(*this);
    if (!AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None))
        return;
    ui::Printer& p = printer();
    Body body(p);

    print::PubSignature(p, NameY, LogoX, LogoY);
    p.setFontSize(BodySize);
    p.ForeColor = ui::colors::Black;
    // The logo leaves the position right of the column: the heading goes to the next line.
    body.at(HeadingColumn, text::Equations);
    body.emptyLine();
    body.start(HeadingLines);

    for (int i = 1; i <= LastRow; ++i) {
        reviewEntry(i);
        const auto r = static_cast<size_t>(i);
        const auto& row = engine.state().EntryTable[r];
        if (row[column::LastCode].number() < 3) {
            body.endDocumentWhenFull();
            break;
        }
        const std::string numbered =
            text::EquationNumber + numeric::Format(static_cast<double>(i), text::NumberPattern) + engine.state().EntryText[r];
        const int answers = std::clamp(static_cast<int>(row[column::AnswerCount].number()), 0, MaxAnswers);
        if (answers == 0) {
            const std::string line = numbered + text::EqualsZero + text::NoAnswer;
            body.at(LineColumn, line);
            if (line.size() > LongLine) {
                body.at(ContinuationColumn, lastCharacters(engine.state().EntryText[r], NoAnswerTail) + text::EqualsZero + text::NoAnswer);
                body.count(1);
            }
            body.emptyLine();
            body.count(2);
        } else {
            const std::string line = numbered + text::EqualsZero;
            body.at(LineColumn, line);
            if (line.size() > LongLine) {
                body.at(ContinuationColumn, lastCharacters(engine.state().EntryText[r], AnswerTail) + text::EqualsZero);
                body.count(1);
            }
            std::vector<double> values;
            for (int j = 1; j <= answers; ++j)
                values.push_back(row[static_cast<size_t>(2 * j - 1)].number());
            const std::vector<std::string> lines = answerLines(values);
            for (const std::string& a : lines)
                body.at(LineColumn, a);
            body.emptyLine();
            body.count(3 + static_cast<int>(lines.size()) - 1);
        }
        body.endDocumentWhenFull();
    }

    body.at(HeadingColumn, text::Calculations);
    body.emptyLine();
    body.count(1);
    engine.scrollReview(0);

    for (int j = 1; j <= LastRow; ++j) {
        const auto r = static_cast<size_t>(j);
        const bool end = engine.state().CalcText[r].empty();
        if (!end) {
            body.at(LineColumn, text::CalculationNumber + numeric::Format(static_cast<double>(j), text::NumberPattern) +
                                    engine.state().CalcResult[r]);
            body.at(FormulaColumn, engine.state().CalcText[r]);
            body.count(3);
            body.endDocumentWhenFull();
        }
        body.emptyLine();
        body.count(1);
        if (end)
            break;
    }

    // Kept inside the printable width: 15000 lies beyond portrait Letter and A4 paper.
    LogoX = std::min(ClosingLogoX, p.ScaleWidth() - print::LogoWidth - EdgeClearance);
    LogoY = ClosingLogoY;
    print::PubLogo(p, LogoX, LogoY);
    p.EndDoc();
}

}  // namespace calc
