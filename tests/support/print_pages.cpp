// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/print_pages.h"

#include <algorithm>
#include <variant>

#include "support/test_desktop.h"

namespace testsupport {

void PrintTo(const PrintedText& t, std::ostream* os)
{
    *os << "(" << t.x << ", " << t.y << ") " << t.size << "pt &H" << std::hex << t.color << std::dec << " \""
        << t.text << "\"";
}

std::vector<PrintedText> texts(const ui::Page& page)
{
    std::vector<PrintedText> out;
    for (const auto& op : page)
        if (const auto* t = std::get_if<ui::TextOp>(&op))
            out.push_back({t->x, t->y, t->text, t->font.Size, t->color});
    return out;
}

void PrintTo(const PrintedWord& w, std::ostream* os)
{
    *os << "\"" << w.text << "\" [" << w.left << ", " << w.right << "] at " << w.y;
}

std::vector<PrintedWord> words(const ui::Page& page)
{
    std::vector<PrintedWord> out;
    for (const PrintedText& t : texts(page)) {
        const Type type{t.size};
        for (size_t start = t.text.find_first_not_of(' '); start != std::string::npos;) {
            const size_t end = std::min(t.text.find(' ', start), t.text.size());
            const double left = t.x + type.width(t.text.substr(0, start));
            const std::string word = t.text.substr(start, end - start);
            out.push_back({left, left + type.width(word), t.y, word});
            start = t.text.find_first_not_of(' ', end);
        }
    }
    return out;
}

ui::Page oneByOne(const ui::Page& page)
{
    ui::Page out;
    out.reserve(page.size());
    for (const ui::DrawOp& op : page) {
        if (const auto* points = std::get_if<ui::PointsOp>(&op)) {
            // Built in place, not moved in as a temporary variant: GCC's optimiser takes that
            // move for a read of the other alternatives' members, uninitialised.
            for (const ui::Point& p : points->points)
                out.emplace_back(std::in_place_type<ui::PointOp>, ui::PointOp{p.x, p.y, points->color, points->width});
        } else if (const auto* lines = std::get_if<ui::LinesOp>(&op)) {
            for (size_t i = 0; i + 1 < lines->ends.size(); i += 2)
                out.emplace_back(std::in_place_type<ui::LineOp>,
                                 ui::LineOp{lines->ends[i].x, lines->ends[i].y, lines->ends[i + 1].x,
                                            lines->ends[i + 1].y, lines->color, lines->width, lines->style});
        } else {
            out.push_back(op);
        }
    }
    return out;
}

std::vector<Figure> figures(const ui::Page& page)
{
    std::vector<Figure> out;
    size_t textsBefore = 0;
    for (const auto& op : oneByOne(page)) {
        if (std::holds_alternative<ui::TextOp>(op))
            ++textsBefore;
        else if (const auto* l = std::get_if<ui::LineOp>(&op))
            out.push_back({l->x1, l->y1, textsBefore});
        else if (const auto* c = std::get_if<ui::CircleOp>(&op))
            out.push_back({c->x, c->y, textsBefore});
        else if (const auto* p = std::get_if<ui::PointOp>(&op))
            out.push_back({p->x, p->y, textsBefore});
    }
    return out;
}

double Type::width(const std::string& text) const
{
    return FixedMetrics().textWidth(text, ui::Font{"", size});
}

}  // namespace testsupport
