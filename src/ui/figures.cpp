// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/figures.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

namespace ui {

namespace {

std::string oneLine(std::string cell)
{
    std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return cell;
}

std::string quoted(const std::string& cell)
{
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

template <class Cell>
std::string joined(const Table& table, char separator, const char* lineEnd, Cell cell)
{
    std::string out;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += separator;
            out += cell(cells[i]);
        }
        out += lineEnd;
    };
    line(table.header);
    for (const auto& row : table.rows)
        line(row);
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks a number may hold: space, no-break space, narrow no-break and thin space.
constexpr std::string_view Blanks[] = {" ", "\u00a0", "\u202f", "\u2009"};

std::string_view trimmed(std::string_view s)
{
    for (bool cut = true; cut && !s.empty();) {
        cut = false;
        for (std::string_view b : Blanks) {
            if (s.size() >= b.size() && s.substr(0, b.size()) == b) {
                s.remove_prefix(b.size());
                cut = true;
            }
            if (s.size() >= b.size() && s.substr(s.size() - b.size()) == b) {
                s.remove_suffix(b.size());
                cut = true;
            }
        }
    }
    return s;
}

// Digits with `mark` between groups: 1 to 3 digits, then groups of exactly 3.
bool groupedDigits(std::string_view s, std::string_view mark, std::string& digits)
{
    size_t group = 0;
    bool first = true;
    for (size_t i = 0; i <= s.size();) {
        const bool atMark = i < s.size() && s.substr(i, mark.size()) == mark;
        if (i == s.size() || atMark) {
            if (group == 0 || group > 3 || (!first && group != 3))
                return false;
            first = false;
            group = 0;
            i += i == s.size() ? 1 : mark.size();
            continue;
        }
        if (!isDigit(s[i]))
            return false;
        digits += s[i];
        ++group;
        ++i;
    }
    return true;
}

bool plainDigits(std::string_view s, std::string& digits)
{
    if (!std::all_of(s.begin(), s.end(), isDigit))
        return false;
    digits += s;
    return true;
}

// The integer part with its groups: plain digits, or digits grouped by one mark (a point, a
// comma or a blank).
bool integerPart(std::string_view s, std::string_view groupMark, std::string& digits)
{
    if (plainDigits(s, digits))
        return true;
    digits.clear();
    if (!groupMark.empty() && groupedDigits(s, groupMark, digits))
        return true;
    for (std::string_view b : Blanks) {
        digits.clear();
        if (groupedDigits(s, b, digits))
            return true;
    }
    return false;
}

// One value as readValues takes it; nullopt when it is no number.
std::optional<std::string> plainValue(std::string_view text, char decimal)
{
    std::string_view s = trimmed(text);
    std::string sign;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        if (s[0] == '-')
            sign = "-";
        s.remove_prefix(1);
    } else if (s.substr(0, 3) == "\u2212") {
        sign = "-";
        s.remove_prefix(3);
    }
    std::string exponent;
    if (const size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        std::string exSign;
        if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) {
            exSign = ex[0] == '-' ? "-" : "+";
            ex.remove_prefix(1);
        }
        if (ex.empty() || !std::all_of(ex.begin(), ex.end(), isDigit))
            return std::nullopt;
        exponent = "E" + (exSign.empty() ? std::string("+") : exSign) + std::string(ex);
        s = s.substr(0, e);
    }
    const size_t points = std::count(s.begin(), s.end(), '.');
    const size_t commas = std::count(s.begin(), s.end(), ',');
    // Which mark is the decimal one, and which may group thousands.
    char decimalMark = 0, groupMark = 0;
    if (points && commas) {
        decimalMark = s.find_last_of(".,") == s.rfind('.') ? '.' : ',';
        groupMark = decimalMark == '.' ? ',' : '.';
        if ((decimalMark == '.' ? points : commas) != 1)
            return std::nullopt;
    } else if (points) {
        decimalMark = points == 1 ? '.' : 0;
        groupMark = decimal == ',' ? '.' : 0;
    } else if (commas) {
        decimalMark = decimal == ',' && commas == 1 ? ',' : 0;
        groupMark = decimal == ',' ? 0 : ',';
    }
    std::string_view whole = s, fraction;
    bool hasFraction = false;
    if (decimalMark) {
        const size_t at = s.rfind(decimalMark);
        whole = s.substr(0, at);
        fraction = s.substr(at + 1);
        hasFraction = true;
    }
    std::string digits;
    if (!whole.empty() && !integerPart(whole, groupMark ? std::string_view(&groupMark, 1) : std::string_view(), digits))
        return std::nullopt;
    if (!std::all_of(fraction.begin(), fraction.end(), isDigit) || (digits.empty() && fraction.empty()))
        return std::nullopt;
    std::string plain = sign + (digits.empty() ? "0" : digits);
    if (hasFraction && !fraction.empty())
        plain += "." + std::string(fraction);
    plain += exponent;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return plain;
}

// Cells and rows of a text, with `separators` between cells and line breaks between rows;
// a cell in double quotes holds anything, its doubled quotes one quote.
std::vector<std::vector<std::string>> split(std::string_view text, std::string_view separators)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool inQuotes = false, wasQuoted = false;
    const auto endCell = [&] {
        rows.back().push_back(wasQuoted ? cell : std::string(trimmed(cell)));
        cell.clear();
        wasQuoted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            cell.clear();
            inQuotes = wasQuoted = true;
        } else if (separators.find(c) != std::string_view::npos) {
            endCell();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endCell();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    endCell();
    return rows;
}

bool blankRow(const std::vector<std::string>& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return trimmed(c).empty(); });
}

bool anyNumber(const std::vector<std::string>& row, char decimal)
{
    return std::any_of(row.begin(), row.end(), [&](const std::string& c) { return plainValue(c, decimal).has_value(); });
}

bool hasOutsideQuotes(std::string_view text, std::string_view chars)
{
    bool inQuotes = false;
    for (char c : text) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && chars.find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

// The rows of the text as cells: split where it says between what, commas counted as
// separators only where the values cannot be read with them inside.
std::vector<std::vector<std::string>> cellsOf(std::string_view text, char decimal)
{
    if (hasOutsideQuotes(text, "\t;"))
        return split(text, "\t;");
    auto lines = split(text, "");
    const auto readsWhole = [&] {
        bool first = true;
        for (const auto& line : lines) {
            const bool heading = first && std::none_of(line[0].begin(), line[0].end(), isDigit);
            first = false;
            if (!heading && !trimmed(line[0]).empty() && !plainValue(line[0], decimal))
                return false;
        }
        return true;
    };
    if (readsWhole())
        return lines;
    return split(text, ",");
}

std::string thousands(size_t n)
{
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "";
    if (localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// "Loan schedule 2026-12-17.csv": what the table or graph is and when, without the marks a
// file name cannot hold.
std::string fileName(std::string name, const char* extension)
{
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == ':' || c == '*' || c == '?')
            c = ' ';
    return name + " " + today() + extension;
}

// The file dialog opens over windows that show their state, as a message box does.
FileChooser* fileDialog(Desktop& desktop)
{
    if (desktop.files() && desktop.observer())
        desktop.observer()->beforeModal();
    return desktop.files();
}

void tell(Control& control, const std::string& text)
{
    control.form().dialogs().MsgBox({text, control.form().Caption(), MsgIcon::Exclamation});
}

bool endsWith(std::string_view s, std::string_view end)
{
    if (s.size() < end.size())
        return false;
    return std::equal(end.begin(), end.end(), s.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

bool validUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || c == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

// The file's text, or the message saying why there is none.
std::variant<std::string, std::string> readTextFile(const std::string& path)
{
    const std::string named = "The file \u201c" + path + "\u201d";
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::variant<std::string, std::string>(std::in_place_index<1>, named + " could not be read: " + reasonOf(ec.value()) + ".");
    if (size > MaxValuesFile)
        return std::variant<std::string, std::string>(
            std::in_place_index<1>, named + " is too large: it holds " + thousands(size) +
                                        " bytes, more than this window can hold. Nothing was read.");
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)))
        return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                      named + " could not be read: " + reasonOf(errno ? errno : EIO) + ".");
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.erase(0, 3);
    if (!validUtf8(text))
        return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                      named + " is not a text file of values. Nothing was read.");
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

void takeValues(Control& control, const Offer& offer, std::string_view text, bool fromFile)
{
    auto read = readValues(text, control.form().desktop().decimal());
    if (const auto* bad = std::get_if<NotANumber>(&read))
        return tell(control, notANumberMessage(*bad, fromFile));
    auto& values = std::get<Values>(read);
    values.fromFile = fromFile;
    offer.paste(values, control);
}

}  // namespace

std::string reasonOf(int error)
{
    // The C locale's text is English whatever the desktop's language; the program speaks English.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
    const char* text = english ? strerror_l(error, english) : nullptr;
    return text ? text : "Error " + std::to_string(error);
}

// Writes beside the file first, so that a write that fails leaves the old file whole.
std::string writeWhole(const std::string& path, std::string_view content)
{
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return reasonOf(errno);
    int error = 0;
    for (size_t done = 0; done < content.size() && !error;) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(part.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(part.c_str());
        return reasonOf(error);
    }
    return {};
}

std::string tabSeparated(const Table& table) { return joined(table, '\t', "\n", oneLine); }

std::string commaSeparated(const Table& table) { return joined(table, ',', "\r\n", quoted); }

std::string htmlTable(const Table& table)
{
    const auto escaped = [](const std::string& cell) {
        std::string out;
        for (char c : cell)
            out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
        return out;
    };
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(table.name) +
                      "</title></head><body>\n<table>\n";
    const auto line = [&](const std::vector<std::string>& cells, const char* tag) {
        out += "<tr>";
        for (const std::string& cell : cells)
            out += std::string("<") + tag + ">" + escaped(cell) + "</" + tag + ">";
        out += "</tr>\n";
    };
    line(table.header, "th");
    for (const auto& row : table.rows)
        line(row, "td");
    return out + "</table>\n</body></html>\n";
}

std::string plainNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    std::string out(text, ec == std::errc() ? end : text);
    if (const size_t e = out.find('e'); e != std::string::npos)
        out[e] = 'E';
    return out;
}

std::string plainShown(std::string_view shown)
{
    std::string_view s = trimmed(shown);
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool skipped = false;
        for (std::string_view drop : {"\u00a0", "\u202f", "\u2009", "\u20ac", "\u00a3", "\u00a5", "$", ",", "%", " "}) {
            if (s.substr(i, drop.size()) == drop) {
                i += drop.size();
                skipped = true;
                break;
            }
        }
        if (!skipped)
            out += s[i++];
    }
    if (out.size() >= 2 && out.front() == '(' && out.back() == ')' && out[1] != '-')
        out = "-" + out.substr(1, out.size() - 2);
    // Only a number comes out plain; anything else stays as it was shown.
    return numberOf(out) ? out : std::string(shown);
}

std::optional<double> numberOf(std::string_view plain)
{
    double value = 0;
    const char* begin = plain.data() + (!plain.empty() && plain[0] == '+');
    const auto [end, ec] = std::from_chars(begin, plain.data() + plain.size(), value);
    if (plain.empty() || ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string captionWords(std::string_view caption)
{
    std::string out;
    for (size_t start = 0; start <= caption.size();) {
        const size_t end = std::min(caption.find('\n', start), caption.size());
        std::string line;
        for (const char c : caption.substr(start, end - start))
            if (c != ' ' && c != '\r')
                line += c;
            else if (!line.empty() && line.back() != ' ')
                line += ' ';
        if (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            out += (out.empty() ? "" : "; ") + line;
        start = end + 1;
    }
    return out;
}

namespace {
// A line control's dashes as a drawing's pen has them.
int penStyleOf(int borderStyle)
{
    switch (borderStyle) {
    case lineStyle::Dash: return 1;
    case lineStyle::Dot: return 2;
    case lineStyle::DashDot: return 3;
    case lineStyle::DashDotDot: return 4;
    default: return 0;
    }
}
}  // namespace

Picture pictureOf(const DrawingArea& area, const TextMetrics& metrics, std::string name)
{
    Picture picture{std::move(name), double(area.Width()), double(area.Height()), area.BackColor(), area.ops()};
    std::vector<const Control*> above(area.children().begin(), area.children().end());
    std::stable_sort(above.begin(), above.end(), [](const Control* a, const Control* b) { return a->zIndex() > b->zIndex(); });
    for (const Control* c : above) {
        if (!c->Visible())
            continue;
        if (c->kind() == Kind::LineShape) {
            const auto& line = static_cast<const LineShape&>(*c);
            if (line.BorderStyle() == lineStyle::Transparent)
                continue;
            picture.page.push_back(LineOp{double(line.X1()), double(line.Y1()), double(line.X2()), double(line.Y2()),
                                          line.BorderColor(), line.BorderWidth(), penStyleOf(line.BorderStyle())});
            continue;
        }
        if (c->kind() != Kind::Label || c->Caption().empty())
            continue;
        const auto& label = static_cast<const Label&>(*c);
        const Rect r = label.rect();
        if (!label.transparent())
            picture.page.push_back(LineOp{double(r.Left), double(r.Top), double(r.Left + r.Width), double(r.Top + r.Height),
                                          label.BackColor(), 1, 0, true, true});
        // The caption's lines, broken at blanks where the label wraps as the screen does.
        std::vector<std::string> lines;
        std::string line;
        const auto fits = [&](const std::string& s) { return label.AutoSize() || !label.WordWrap() || metrics.textWidth(s, label.font()) <= r.Width; };
        for (size_t i = 0, start = 0; i <= label.Caption().size(); ++i) {
            const char ch = i < label.Caption().size() ? label.Caption()[i] : '\n';
            if (ch != ' ' && ch != '\n')
                continue;
            const std::string word = label.Caption().substr(start, i - start);
            const std::string tried = line.empty() ? word : line + " " + word;
            if (!line.empty() && !fits(tried)) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (ch == '\n') {
                lines.push_back(line);
                line.clear();
            }
            start = i + 1;
        }
        const double height = metrics.textHeight(label.font());
        double y = r.Top;
        for (const std::string& text : lines) {
            const double width = metrics.textWidth(text, label.font());
            const double x = label.alignment() == Alignment::Right    ? r.Left + r.Width - width
                             : label.alignment() == Alignment::Center ? r.Left + (r.Width - width) / 2
                                                                      : r.Left;
            picture.page.push_back(TextOp{x, y, text, label.font(), label.ForeColor()});
            y += height;
        }
    }
    return picture;
}

std::vector<std::string> Values::inOrder() const
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        for (const auto& cell : row)
            if (!cell.empty())
                out.push_back(cell);
    return out;
}

std::variant<Values, NotANumber> readValues(std::string_view text, char decimal)
{
    auto rows = cellsOf(text, decimal);
    Values values;
    size_t first = 0;
    // A first row with no number above rows with numbers names the columns.
    while (first < rows.size() && blankRow(rows[first]))
        ++first;
    if (first < rows.size() && !anyNumber(rows[first], decimal) &&
        std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1, rows.end(), [&](const auto& r) { return anyNumber(r, decimal); })) {
        values.header = rows[first];
        ++first;
    }
    for (size_t r = first; r < rows.size(); ++r) {
        if (blankRow(rows[r]))
            continue;
        std::vector<std::string> row;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& cell = rows[r][c];
            if (trimmed(cell).empty()) {
                row.emplace_back();
                continue;
            }
            auto plain = plainValue(cell, decimal);
            if (!plain)
                return NotANumber{std::string(trimmed(cell)), int(r + 1), int(c + 1)};
            row.push_back(std::move(*plain));
        }
        values.rows.push_back(std::move(row));
    }
    return values;
}

std::string notANumberMessage(const NotANumber& bad, bool fromFile)
{
    return "\u201c" + bad.text + "\u201d in row " + std::to_string(bad.row) + ", column " + std::to_string(bad.column) +
           " is not a number. Nothing was " + (fromFile ? "read." : "pasted.");
}

std::string tooManyValuesMessage(const Values& values, size_t room)
{
    return tooManyValuesMessage(values.count(), room, values.fromFile);
}

std::string tooManyValuesMessage(size_t count, size_t room, bool fromFile)
{
    return "There are " + thousands(count) + " values, and this table holds " + thousands(room) +
           " at most. Nothing was " + (fromFile ? "read." : "pasted.");
}

bool holdsSeveralValues(std::string_view text, char decimal)
{
    const std::string_view t = trimmed(text);
    if (t.find_first_of("\t\r\n;") != std::string_view::npos)
        return true;
    const auto read = readValues(t, decimal);
    const auto* values = std::get_if<Values>(&read);
    return values && values->count() > 1;
}

void pasteValues(Control& control, std::string_view text)
{
    if (const auto offer = control.offer(); offer && offer->paste)
        takeValues(control, *offer, text, false);
}

Handler offers(std::shared_ptr<const Offer> offer)
{
    return Handler([offer = std::move(offer)](Control& c) { c.setOffer(offer); });
}

std::vector<MenuEntry> menuEntries(const Offer& offer)
{
    std::vector<MenuEntry> entries;
    if (offer.table) {
        entries.push_back({"Copy table", FigureCommand::CopyTable, "Ctrl+C"});
        entries.push_back({"Save table as CSV\u2026", FigureCommand::SaveTable, ""});
    }
    if (offer.picture) {
        entries.push_back({"Copy picture", FigureCommand::CopyPicture, offer.table ? "" : "Ctrl+C"});
        entries.push_back({"Save picture\u2026", FigureCommand::SavePicture, ""});
    }
    if (offer.paste) {
        entries.push_back({"Paste values", FigureCommand::PasteValues, "Ctrl+V"});
        if (offer.opensFiles)
            entries.push_back({"Open values\u2026", FigureCommand::OpenValues, ""});
    }
    return entries;
}

void runFigureCommand(Control& control, FigureCommand command)
{
    const auto offer = control.offer();
    if (!offer)
        return;
    Desktop& desktop = control.form().desktop();
    switch (command) {
    case FigureCommand::CopyTable:
        if (offer->table) {
            const Table table = offer->table();
            desktop.clipboard().SetTable(tabSeparated(table), commaSeparated(table), htmlTable(table));
        }
        break;
    case FigureCommand::SaveTable: {
        if (!offer->table || !desktop.files())
            break;
        const Table table = offer->table();
        const auto path =
            fileDialog(desktop)->saveFile({"Save table as CSV", fileName(table.name, ".csv"), {"CSV files (*.csv)"}});
        if (!path)
            break;
        if (const std::string why = writeWhole(*path, commaSeparated(table)); !why.empty())
            tell(control, "The table could not be saved as \u201c" + *path + "\u201d: " + why + ".");
        break;
    }
    case FigureCommand::CopyPicture:
        if (offer->picture && desktop.pictures())
            desktop.pictures()->copy(offer->picture());
        break;
    case FigureCommand::SavePicture: {
        if (!offer->picture || !desktop.pictures() || !desktop.files())
            break;
        const Picture picture = offer->picture();
        auto path = fileDialog(desktop)->saveFile(
            {"Save picture", fileName(picture.name, ".png"), {"PNG image (*.png)", "SVG image (*.svg)"}});
        if (!path)
            break;
        const bool svg = endsWith(*path, ".svg");
        if (!svg && !endsWith(*path, ".png"))
            *path += ".png";
        if (const std::string why = desktop.pictures()->save(picture, *path, svg ? PictureFormat::Svg : PictureFormat::Png);
            !why.empty())
            tell(control, "The picture could not be saved as \u201c" + *path + "\u201d: " + why + ".");
        break;
    }
    case FigureCommand::PasteValues:
        pasteValues(control, desktop.clipboard().GetText());
        break;
    case FigureCommand::OpenValues: {
        if (!offer->paste || !offer->opensFiles || !desktop.files())
            break;
        const auto path = fileDialog(desktop)->openFile(
            {"Open values", "", {"CSV or text files (*.csv *.txt *.tsv)", "All files (*)"}});
        if (!path)
            break;
        auto read = readTextFile(*path);
        if (read.index() == 1)
            return tell(control, std::get<1>(read));
        takeValues(control, *offer, std::get<0>(read), true);
        break;
    }
    }
}

}  // namespace ui
