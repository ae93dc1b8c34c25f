// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/figures.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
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

// Each tab, line feed or carriage return becomes one space, so a cell cannot add a column or a row
// to tab separated text. A CR LF pair leaves two spaces.
std::string oneLine(std::string cell)
{
    std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return cell;
}

// A cell without a comma, quote or line break passes through unchanged. Otherwise it is wrapped in
// quotes and its own quotes are doubled, so 5" pipe, thin becomes "5"" pipe, thin". split undoes
// exactly this doubling.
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

// Header and rows go through the same lambda, so both get the same treatment from `cell`. The line
// end follows the last row too, and an empty header still writes its line end, which keeps the
// first line reserved for headings.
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

// Compares the character itself, so the answer does not depend on the locale, and the bytes of a
// multi-byte UTF-8 character, negative where char is signed, are plainly not digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks that may group digits in a locale's numbers: no-break, narrow no-break and thin
// space. A plain space is none of them: it stands between values a user typed.
constexpr std::string_view GroupBlanks[] = {"\u00a0", "\u202f", "\u2009"};

// Strips whole UTF-8 sequences from both ends and repeats until a pass removes nothing, because
// the blanks may be mixed in any order. Tabs and line breaks stay. The result points into the
// argument's text, so that text must outlive it.
std::string_view trimmed(std::string_view s)
{
    for (bool cut = true; cut && !s.empty();) {
        cut = false;
        for (std::string_view b : {std::string_view(" "), GroupBlanks[0], GroupBlanks[1], GroupBlanks[2]}) {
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

// Digits with `mark` between groups: 1 to 3 digits, not led by a 0, then groups of exactly 3.
// `digits` gets the digits alone.
bool groupedDigits(std::string_view s, std::string_view mark, std::string& digits)
{
    // integerPart tries several marks into the same string, so each try starts empty. After a
    // false return the string may hold some of the digits and must not be used.
    digits.clear();
    if (s.empty() || s[0] == '0')
        return false;
    size_t group = 0;
    bool first = true;
    // The loop runs one step past the last character so that the end closes the last group just as
    // a mark does. "1,234" closes groups of 1 and 3 and passes; "1,23" fails at the end with a
    // group of 2; "12," fails there with a group of 0.
    for (size_t i = 0; i <= s.size();) {
        const bool atMark = i < s.size() && s.substr(i, mark.size()) == mark;
        if (i == s.size() || atMark) {
            if (group == 0 || group > 3 || (!first && group != 3))
                return false;
            first = false;
            group = 0;
            // At the end this moves i beyond s.size(), which is what ends the loop. A blank that
            // groups is two or three bytes long, hence the step by the mark's size.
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

// The integer part: plain digits, or digits grouped by one mark (`group`, or a blank that
// groups). `digits` gets the digits alone.
bool integerPart(std::string_view s, char group, std::string& digits)
{
    // Plain digits are tried first, so "007" is accepted here although a grouped number may not
    // begin with 0.
    if (std::all_of(s.begin(), s.end(), isDigit)) {
        digits = s;
        return true;
    }
    if (group && groupedDigits(s, std::string_view(&group, 1), digits))
        return true;
    // Each blank is tried on its own over the whole part, so one number cannot mix two kinds of
    // grouping mark.
    return std::any_of(std::begin(GroupBlanks), std::end(GroupBlanks), [&](std::string_view b) { return groupedDigits(s, b, digits); });
}

// How the values of one text are read, decided once from the whole text.
struct Reading {
    char separator = 0;  // between values on a line: '\t', ';', ',', or 0 for one value a line
    char decimal = '.';  // the decimal mark; a point is also one where it cannot group digits
    char group = 0;      // the mark between groups of three digits, beside the blanks
};

// The marks of the user's locale, for a value that stands alone or between tabs or semicolons.
Reading localeReading(char decimal) { return decimal == ',' ? Reading{0, ',', '.'} : Reading{0, '.', ','}; }

// One value read whole with these marks; nullopt when it is no number.
std::optional<std::string> valueWith(std::string_view text, char decimal, char group)
{
    // The number is rebuilt as text with a point and no grouping, rather than returned as a
    // double, so the digits the user typed are kept. With a decimal comma and grouping points,
    // "-1.234,5e3" gives sign "-", exponent "E+3", digits "1234" and fraction "5", which join to
    // "-1234.5E+3".
    std::string_view s = trimmed(text);
    std::string sign;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        if (s[0] == '-')
            sign = "-";
        s.remove_prefix(1);
    } else if (s.substr(0, 3) == "\u2212") {
        // This minus sign, U+2212, takes three bytes in UTF-8. It becomes the ASCII hyphen, the
        // one minus that from_chars reads.
        sign = "-";
        s.remove_prefix(3);
    }
    std::string exponent;
    // The exponent is cut off before the marks are looked at, so it may hold digits alone, with an
    // optional sign. "1e" is refused here, and "e5" further down because nothing is left before
    // the e.
    if (const size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        std::string exSign = "+";
        if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) {
            exSign = ex.substr(0, 1);
            ex.remove_prefix(1);
        }
        if (ex.empty() || !std::all_of(ex.begin(), ex.end(), isDigit))
            return std::nullopt;
        exponent = "E" + exSign + std::string(ex);
        s = s.substr(0, e);
    }
    if (std::count(s.begin(), s.end(), decimal) > 1)
        return std::nullopt;
    const size_t at = s.find(decimal);
    const std::string_view whole = s.substr(0, at);
    const std::string_view fraction = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
    std::string digits;
    // Either side of the decimal mark may be missing, but not both: ".5" becomes "0.5" and "5."
    // becomes "5", while a lone mark or an empty text is refused.
    if ((!whole.empty() && !integerPart(whole, group, digits)) || !std::all_of(fraction.begin(), fraction.end(), isDigit) ||
        (whole.empty() && fraction.empty()))
        return std::nullopt;
    // A leading plus has been dropped by now, since from_chars does not accept one.
    std::string plain = sign + (digits.empty() ? "0" : digits);
    if (!fraction.empty())
        plain += "." + std::string(fraction);
    plain += exponent;
    double value = 0;
    // The conversion is a check, and its value is thrown away. It refuses a number a double cannot
    // hold, such as "1e999", and it reads a point as the decimal mark whatever the locale.
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return plain;
}

// One value read whole; under a comma a lone point that cannot group digits is the decimal
// mark too ("1.5", "1,234.5"; "1.234" stays 1234).
std::optional<std::string> plainValue(std::string_view text, const Reading& reading)
{
    if (auto value = valueWith(text, reading.decimal, reading.group))
        return value;
    // The second try swaps the roles of the marks. "1,234.5" fails the first try because "234.5"
    // after the comma is not all digits, then reads as 1234.5. With two or more points the points
    // can only be grouping, so there is no second try.
    if (reading.decimal == ',' && std::count(text.begin(), text.end(), '.') == 1)
        return valueWith(text, '.', ',');
    return std::nullopt;
}

// The flag has to travel with the text, because a quoted cell in a comma separated table is read
// with other marks than its neighbours.
struct Cell {
    std::string text;
    bool quoted = false;
};
using Rows = std::vector<std::vector<Cell>>;

// Cells and rows of a text, with `separator` between cells and line breaks between rows;
// a cell in double quotes holds anything, its doubled quotes one quote.
Rows split(std::string_view text, char separator)
{
    // The result holds at least one row, and every row at least one cell, since each new row is
    // followed by an endCell. commaSeparated relies on this when it takes front() of a row. Text
    // that ends in a line break yields a last row with one empty cell, which callers pass over
    // with blankRow.
    Rows rows(1);
    std::string cell;
    // inQuotes is true between the quotes; wasQuoted stays true until the cell ends, so that
    // endCell knows to leave the blanks of a quoted cell alone.
    bool inQuotes = false, wasQuoted = false;
    const auto endCell = [&] {
        rows.back().push_back({wasQuoted ? cell : std::string(trimmed(cell)), wasQuoted});
        cell.clear();
        wasQuoted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // The doubled quote must be tested before the closing one, or the first of the pair
            // would end the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            // A quote opens a quoted cell only when nothing but blanks came before it, and those
            // blanks are dropped. In 5" the quote comes after a digit and stays an ordinary
            // character.
            cell.clear();
            inQuotes = wasQuoted = true;
        } else if (separator && c == separator) {
            // A separator of 0 means one cell a line; the test in the condition keeps a zero byte
            // in the text from matching it.
            endCell();
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line break. Taken as two it would add an empty row after each
            // line and shift the row numbers that readValues reports.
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

// A quoted cell of a CSV holds its number as the locale writes it.
std::optional<std::string> plainValue(const Cell& cell, const Reading& reading, char localeDecimal)
{
    // In a comma separated table an unquoted cell can hold no comma, so its decimals use a point.
    // Quotes let a cell hold the locale's own marks: "1,5" in quotes is 1.5 under a decimal comma,
    // and "1,234.5" in quotes is 1234.5 under a point.
    return plainValue(cell.text, cell.quoted && reading.separator == ',' ? localeReading(localeDecimal) : reading);
}

bool blankRow(const std::vector<Cell>& row)
{
    return std::all_of(row.begin(), row.end(), [](const Cell& c) { return trimmed(c.text).empty(); });
}

// One number is enough, so a row such as a label followed by an amount counts as a row with
// numbers.
bool anyNumber(const std::vector<Cell>& row, const Reading& reading, char localeDecimal)
{
    return std::any_of(row.begin(), row.end(), [&](const Cell& c) { return plainValue(c, reading, localeDecimal).has_value(); });
}

// A row of names above the values: no cell in it begins as a number would, so that a
// misread first value is refused rather than taken for a heading.
bool namesRow(const std::vector<Cell>& row)
{
    // An empty cell does not speak against names, so a blank row would pass. Callers skip blank
    // rows before they ask.
    return std::none_of(row.begin(), row.end(), [](const Cell& c) {
        const std::string_view t = trimmed(c.text);
        return !t.empty() && (isDigit(t[0]) || std::string_view("+-.,").find(t[0]) != std::string_view::npos || t.substr(0, 3) == "\u2212");
    });
}

// A doubled quote inside a quoted cell flips the state twice and so leaves it as it was.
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

// Commas separate the values where the text shows it is a CSV table: a quoted cell, a
// comma beside a blank ("1, 2"), a first row of names above numbers, or a line of numbers
// between commas that no reading of its marks makes one number ("1.5,2.5"). Otherwise
// a comma belongs to its number, read by the locale's marks or refused: "1,5" under a
// point is refused rather than taken as two values.
bool commaSeparated(std::string_view text, char localeDecimal)
{
    // Commas that stand only inside quotes separate nothing, so the quotes further down count as
    // evidence only when there is also a comma outside them.
    if (!hasOutsideQuotes(text, ","))
        return false;
    if (text.find('"') != std::string_view::npos)
        return true;
    for (size_t i = text.find(','); i != std::string_view::npos; i = text.find(',', i + 1))
        if ((i > 0 && text[i - 1] == ' ') || (i + 1 < text.size() && text[i + 1] == ' '))
            return true;
    // The group mark is 0 because in this trial reading a comma ends a cell and cannot also group
    // digits.
    const Reading csv{',', '.', 0};
    const Rows parts = split(text, ',');
    size_t first = 0;
    while (first < parts.size() && blankRow(parts[first]))
        ++first;
    // `from` may equal parts.size(); the range is then empty and the answer is false, so a lone
    // heading row does not prove a table.
    const auto numbers = [&](size_t from) {
        return std::any_of(parts.begin() + static_cast<std::ptrdiff_t>(from), parts.end(),
                           [&](const auto& row) { return anyNumber(row, csv, localeDecimal); });
    };
    if (first < parts.size() && parts[first].size() > 1 && namesRow(parts[first]) &&
        std::none_of(parts[first].begin(), parts[first].end(), [](const Cell& c) { return trimmed(c.text).empty(); }) &&
        numbers(first + 1))
        return true;
    // A line that is no one number by either mark while its parts are numbers: "10,20,30.5".
    const Rows lines = split(text, 0);
    // Text with a quote has already returned above, so both splits break rows at the same places
    // and r means the same line in each.
    for (size_t r = 0; r < parts.size() && r < lines.size(); ++r) {
        const std::string& line = lines[r].front().text;
        // "10,20,30.5" fails with a point because "10,20,30" has groups of two, and with a comma
        // because there are two of them, yet each part is a number: three values. "1,234" is one
        // number under a point and "1,5" is one under a comma, so neither is split, whatever the
        // user's locale.
        if (parts[r].size() > 1 && !plainValue(line, localeReading('.')) && !plainValue(line, localeReading(',')) &&
            std::all_of(parts[r].begin(), parts[r].end(), [&](const Cell& c) { return plainValue(c.text, csv).has_value(); }))
            return true;
    }
    return false;
}

// How the whole text is read: tabs, else semicolons, else a CSV's commas separate values;
// a comma-separated text writes its decimals with a point.
Reading readingOf(std::string_view text, char localeDecimal)
{
    Reading reading = localeReading(localeDecimal);
    // The order matters: a comma or semicolon in a text with tabs belongs to a cell, and a comma
    // in a text with semicolons is likely a decimal mark.
    if (hasOutsideQuotes(text, "\t"))
        reading.separator = '\t';
    else if (hasOutsideQuotes(text, ";"))
        reading.separator = ';';
    else if (commaSeparated(text, localeDecimal))
        return {',', '.', 0};
    // Under a comma, a text without one whose points cannot all group digits writes its
    // decimals with a point, as this program's own tables do: "1.125" beside "2.5" is 1.125.
    if (reading.decimal == ',') {
        bool pointed = false;
        for (const auto& row : split(text, reading.separator))
            for (const Cell& cell : row) {
                // One comma anywhere settles it for the locale's marks, even when an earlier cell
                // looked pointed. That is why the reading is not changed until every cell has been
                // seen.
                if (cell.text.find(',') != std::string::npos)
                    return reading;
                // A cell counts as evidence when its point cannot group digits but can be a
                // decimal mark. "2.5" does; "1.125" alone does not, since it also reads as 1125.
                pointed = pointed || (!valueWith(cell.text, ',', '.') && valueWith(cell.text, '.', 0));
            }
        if (pointed)
            reading.decimal = '.', reading.group = 0;
    }
    return reading;
}

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one with
// 6 left and one with 3 left, giving 1,234,567. Testing i keeps 123456 from starting with a comma.
// These counts appear in English messages, so the locale plays no part.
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

// The date is local, in year, month, day order so that file names sort by date. If the local time
// cannot be had, the result is an empty string.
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
    // Each unwanted character becomes a space, so "A/B" gives "A B" before the date. The cast
    // keeps UTF-8 bytes, negative where char is signed, from counting as control characters.
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == ':' || c == '*' || c == '?')
            c = ' ';
    return name + " " + today() + extension;
}

// The file dialog opens over windows that show their state, as a message box does.
FileChooser* fileDialog(Desktop& desktop)
{
    // The result can be null. Callers use it straight away, so they must test desktop.files()
    // first.
    if (desktop.files() && desktop.observer())
        desktop.observer()->beforeModal();
    return desktop.files();
}

void tell(Control& control, const std::string& text)
{
    control.form().dialogs().MsgBox({text, control.form().Caption(), MsgIcon::Exclamation});
}

// Only the characters of `s` are lowered, so `end` must be given in lower case: "PLOT.PNG" matches
// ".png". The size test comes first because the iterator arithmetic would otherwise start before
// the text.
bool endsWith(std::string_view s, std::string_view end)
{
    if (s.size() < end.size())
        return false;
    return std::equal(end.begin(), end.end(), s.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

// Walks lead byte by lead byte and checks that the right number of continuation bytes follows. A
// zero byte is refused too, which turns away most binary files and UTF-16 text. An empty text
// passes.
bool validUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 110 is two bytes, 1110 three, 11110 four.
        // For example 0xE2 shifted right by 4 is 14, so three bytes. A stray continuation byte
        // gives 0.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test must come before the inner loop, which would otherwise read past the end
        // when the text stops in the middle of a character.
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
    // The size is asked for before the file is opened, so a file over the limit is refused without
    // allocating memory for it. The overload with an error code reports failure instead of
    // throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::variant<std::string, std::string>(std::in_place_index<1>, named + " could not be read: " + reasonOf(ec.value()) + ".");
    // Both alternatives of the result are strings, so the type cannot tell text from message. They
    // are built by index, and the caller must ask index(): 0 is the text, 1 the message.
    if (size > MaxValuesFile)
        return std::variant<std::string, std::string>(
            std::in_place_index<1>, named + " is too large: it holds " + thousands(size) +
                                        " bytes, more than this window can hold. Nothing was read.");
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    // The read must deliver the whole size, so a file that shrank in the meantime fails here as
    // well. A short read need not set errno, and EIO then serves as the reason.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)))
        return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                      named + " could not be read: " + reasonOf(errno ? errno : EIO) + ".");
    // A byte order mark left in place would stick to the first cell, and a number there would no
    // longer parse.
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.erase(0, 3);
    if (!validUtf8(text))
        return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                      named + " is not a text file of values. Nothing was read.");
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

// Pasting and opening a file meet here. Reading is all or nothing: one bad cell means a message
// and no call to offer.paste, so the table is not left half filled. offer.paste must be set; both
// callers check it.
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

// The locale object is made on the first call and kept for the rest of the run. If it cannot be
// made, the number itself is shown, as in "Error 5".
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
    // The part file lies in the same directory as the target, because rename replaces a file in
    // one step only within one file system. An empty result means success; otherwise it is the
    // reason.
    const std::string part = path + ".part";
    // O_TRUNC clears what an interrupted earlier run may have left under this name. The umask
    // narrows the 0666 permissions as for any new file.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return reasonOf(errno);
    int error = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted call,
    // EINTR, is simply tried again with nothing added.
    for (size_t done = 0; done < content.size() && !error;) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename. Otherwise a crash soon after could leave the
    // new name on an empty or partial file, with the old content gone.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // The descriptor is closed whatever happened before, but its error counts only if there was
    // none earlier, so that the first cause is the one reported.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(part.c_str(), path.c_str()) != 0)
        error = errno;
    // The reason was saved in `error` beforehand because unlink may itself change errno.
    if (error) {
        ::unlink(part.c_str());
        return reasonOf(error);
    }
    return {};
}

// Breaks and tabs inside cells are lost here, whereas commaSeparated keeps them between quotes.
std::string tabSeparated(const Table& table) { return joined(table, '\t', "\n", oneLine); }

std::string commaSeparated(const Table& table) { return joined(table, ',', "\r\n", quoted); }

std::string htmlTable(const Table& table)
{
    const auto escaped = [](const std::string& cell) {
        std::string out;
        // Characters are replaced one at a time in a single pass, so the & of an entity just
        // written is not escaped again. The name in the title needs this as much as the cells do.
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

// Gives the shortest text that reads back as the same double. A value that is not finite gives an
// empty string, which readers of the table see as an empty cell.
std::string plainNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    // Negative zero compares equal to zero, so it comes out as "0" and not "-0".
    if (value == 0)
        return "0";
    char text[64];
    std::to_chars_result made = std::to_chars(text, text + sizeof text, value);
    // The shortest text may write a large integer whole, with digits beyond the 17 a double
    // holds ("121932631112635008"): then the exponent form.
    const std::string_view shortest(text, made.ec == std::errc() ? made.ptr : text);
    // The count of significant digits runs from the first digit that is not 0 to the last: 3 for
    // 0.00125 and 18 for 121932631112635008, which is therefore rewritten with an exponent. Zeros
    // that only give the magnitude do not count.
    const size_t first = shortest.find_first_not_of("-0."), last = shortest.find_last_not_of("0.");
    if (shortest.find('e') == std::string_view::npos && first != std::string_view::npos &&
        std::count_if(shortest.begin() + static_cast<std::ptrdiff_t>(first), shortest.begin() + static_cast<std::ptrdiff_t>(last) + 1, isDigit) > 17)
        made = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string out(text, made.ec == std::errc() ? made.ptr : text);
    if (const size_t e = out.find('e'); e != std::string::npos)
        out[e] = 'E';
    return out;
}

// Takes a number as displayed back to a plain one: "$1,234.50" becomes "1234.50". A percent sign
// is dropped without dividing, so "12.5%" gives "12.5". Commas are dropped as grouping, so the
// text shown must write its decimals with a point.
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
    // Parentheses mark a negative amount: "(1,234.50)" becomes "-1234.50". Where a minus already
    // stands inside, nothing is changed; the parentheses then fail as a number and the text is
    // returned as shown.
    if (out.size() >= 2 && out.front() == '(' && out.back() == ')' && out[1] != '-')
        out = "-" + out.substr(1, out.size() - 2);
    // Only a number comes out plain; anything else stays as it was shown.
    return numberOf(out) ? out : std::string(shown);
}

// Takes plain text alone: a point for decimals, no grouping and no blanks around it, as from_chars
// must use up every character. It does not accept a leading plus, so that is stepped over first.
std::optional<double> numberOf(std::string_view plain)
{
    double value = 0;
    const char* begin = plain.data() + (!plain.empty() && plain[0] == '+');
    const auto [end, ec] = std::from_chars(begin, plain.data() + plain.size(), value);
    if (plain.empty() || ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// Makes one line of a caption: runs of blanks shrink to one, blank lines vanish and the others are
// joined with "; ". "Monthly \n\n  payment" gives "Monthly; payment".
std::string captionWords(std::string_view caption)
{
    std::string out;
    // start may equal the size, so the piece after a final line break is still visited; setting
    // start to end + 1 then ends the loop.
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
    // pictureOf skips transparent lines before it asks, so the default serves the styles not
    // listed here.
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
    // The area's own drawing comes first in the page, and the lines and labels that lie on it are
    // appended after it.
    Picture picture{std::move(name), double(area.Width()), double(area.Height()), area.BackColor(), area.ops()};
    std::vector<const Control*> above(area.children().begin(), area.children().end());
    // Larger zIndex values go into the page earlier, so smaller ones are painted later. The sort
    // is stable, so children with equal values keep their order.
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
        // Controls other than lines and labels are left out. A label without a caption adds
        // nothing either, not even its background.
        if (c->kind() != Kind::Label || c->Caption().empty())
            continue;
        const auto& label = static_cast<const Label&>(*c);
        const Rect r = label.rect();
        // The background must go into the page before the caption, or it would cover the text.
        if (!label.transparent())
            picture.page.push_back(LineOp{double(r.Left), double(r.Top), double(r.Left + r.Width), double(r.Top + r.Height),
                                          label.BackColor(), 1, 0, true, true});
        // The caption's lines, broken at blanks where the label wraps as the screen does.
        std::vector<std::string> lines;
        std::string line;
        // A label that sizes itself or does not wrap breaks only at its own line breaks; measuring
        // is needed for the others alone.
        const auto fits = [&](const std::string& s) { return label.AutoSize() || !label.WordWrap() || metrics.textWidth(s, label.font()) <= r.Width; };
        // One step past the end acts as a line break and flushes the last line. If "Total due"
        // fits but "Total due now" does not, the lines are "Total due" and "now". A word too wide
        // for the label is not cut, since a line is closed early only when it already holds
        // something.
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
            // With Left 100, Width 80 and a text 50 wide, right alignment starts at 130 and
            // centred at 115.
            const double x = label.alignment() == Alignment::Right    ? r.Left + r.Width - width
                             : label.alignment() == Alignment::Center ? r.Left + (r.Width - width) / 2
                                                                      : r.Left;
            picture.page.push_back(TextOp{x, y, text, label.font(), label.ForeColor()});
            y += height;
        }
    }
    return picture;
}

// Goes row by row, left to right, and skips empty cells: the rows "1", "", "2" and "3" give 1, 2,
// 3. The column a value came from is lost.
std::vector<std::string> Values::inOrder() const
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        for (const auto& cell : row)
            if (!cell.empty())
                out.push_back(cell);
    return out;
}

// The marks are settled from the whole text first, then each cell is read with them, so a cell's
// meaning can depend on the others. The first cell that is no number ends the reading and no
// values are returned. A blank text is no error and gives Values without rows.
std::variant<Values, NotANumber> readValues(std::string_view text, char decimal)
{
    const Reading reading = readingOf(text, decimal);
    const Rows rows = split(text, reading.separator);
    Values values;
    size_t first = 0;
    // A first row with no number above rows with numbers names the columns.
    while (first < rows.size() && blankRow(rows[first]))
        ++first;
    const auto hasNumber = [&](const std::vector<Cell>& row) { return anyNumber(row, reading, decimal); };
    // Without a number below it, a row of names is not taken for a heading. It is read as values
    // and its first word is reported as not a number.
    if (first < rows.size() && namesRow(rows[first]) &&
        std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1, rows.end(), hasNumber)) {
        for (const Cell& cell : rows[first])
            values.header.push_back(cell.text);
        ++first;
    }
    for (size_t r = first; r < rows.size(); ++r) {
        // Blank rows are dropped from the result, but r still counts them, so the row reported is
        // the one the user sees.
        if (blankRow(rows[r]))
            continue;
        std::vector<std::string> row;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Cell& cell = rows[r][c];
            if (trimmed(cell.text).empty()) {
                // An empty cell keeps its place as an empty string, so the values after it stay in
                // their columns.
                row.emplace_back();
                continue;
            }
            auto plain = plainValue(cell, reading, decimal);
            // Row and column count from 1 and include the heading and blank rows: a heading, a
            // blank line and then "5;x" report row 3, column 2.
            if (!plain)
                return NotANumber{std::string(trimmed(cell.text)), int(r + 1), int(c + 1)};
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
    // These characters settle it without any reading. trimmed leaves line breaks alone, so even
    // "5" followed by one counts as several.
    if (t.find_first_of("\t\r\n;") != std::string_view::npos)
        return true;
    // What remains can be divided by commas alone, and readValues decides: "1.5,2.5" is two
    // values, "1,234" under a point is one. A text that cannot be read gives false.
    const auto read = readValues(t, decimal);
    const auto* values = std::get_if<Values>(&read);
    return values && values->count() > 1;
}

// Without an offer, or with one that takes no values, nothing happens and no message appears.
void pasteValues(Control& control, std::string_view text)
{
    if (const auto offer = control.offer(); offer && offer->paste)
        takeValues(control, *offer, text, false);
}

// The handler shares ownership of the offer, which therefore lives at least as long as the
// handler, and one offer can serve several controls.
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
        // When there is a table as well, Ctrl+C belongs to it, so the picture's entry shows no
        // shortcut.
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

// Each case tests again for what it needs, so a command that does not suit the offer does nothing.
// A cancelled file dialog also ends quietly; failures to read or save are told to the user.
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
            // All three forms come from the same Table, made once, so they cannot differ in
            // content.
            desktop.clipboard().SetTable(tabSeparated(table), commaSeparated(table), htmlTable(table));
        }
        break;
    case FigureCommand::SaveTable: {
        if (!offer->table || !desktop.files())
            break;
        // The table is made before the dialog opens because its name goes into the suggested file
        // name; what is saved is the table as it was at that moment.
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
        // The ending of the chosen path decides the format. "graph.SVG" is saved as SVG; "graph"
        // becomes "graph.png" and "graph.jpg" becomes "graph.jpg.png", so the name agrees with the
        // content.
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
        // takeValues gets a view into `read`, which stays alive until the call is done.
        takeValues(control, *offer, std::get<0>(read), true);
        break;
    }
    }
}

}  // namespace ui
