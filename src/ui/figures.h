// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures that leave a window and come in: a table copied for a spreadsheet or saved as CSV,
// a graph copied or saved as a picture, a column of values pasted or read from a file. A
// window describes each table or graph once (an Offer, attached to the controls that show
// it); the commands, their menu and their messages are the same in every window.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/canvas.h"
#include "ui/types.h"

namespace ui {

class Control;
class DrawingArea;
class Form;

// A table as it leaves the program: the columns as the window names them, then its rows.
// Numbers are plain (plainNumber, plainShown), so that a spreadsheet reads them in any locale.
struct Table {
    std::string name;  // what its file is called, before the date: "Loan schedule"
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const Table&) const = default;
};

// One row a line, cells between tabs, header first, each line ended by "\n"; a tab or line
// break inside a cell becomes a blank, as a spreadsheet would otherwise split the cell.
std::string tabSeparated(const Table& table);
// RFC 4180: CRLF line ends, a cell quoted when it holds a comma, quote or line break, its
// quotes doubled; UTF-8, header first.
std::string commaSeparated(const Table& table);
// An HTML document holding the table as a <table>, header cells <th>, marks escaped: a
// spreadsheet pastes it as cells.
std::string htmlTable(const Table& table);

// Every digit the double holds: the shortest text that reads back as the same value, with a
// point and no grouping ("0.1", "-1234.5", "1E+300"); "" for infinity or not-a-number.
std::string plainNumber(double value);
// A number as a window shows it, made plain: grouping, currency signs, percent signs and
// blanks go, a parenthesised amount becomes negative ("$(1,234.50)" -> "-1234.50"); the
// digits stay exactly as shown. A text that is no number comes back as it was.
std::string plainShown(std::string_view shown);
// The value of a plain number ("-1.5", "+3", "1E+20"); nullopt for any other text.
std::optional<double> numberOf(std::string_view plain);
// A caption as a user reads it, for a table's header or first column: each run of blanks one
// blank, none at the ends of a line, its lines joined by "; ".
std::string captionWords(std::string_view caption);

// A graph as it leaves the program: what its area draws, then the captions and lines that
// stand on it, in twips from the area's top-left.
struct Picture {
    std::string name;  // what its file is called, before the date: "Function graph"
    double width = 0, height = 0;
    Color background = colors::White;
    Page page;
};
// The area's drawing and the visible labels and lines it holds, as the screen shows them.
Picture pictureOf(const DrawingArea& area, const TextMetrics& metrics, std::string name);

// Values pasted or read from a file: rows of cells, each a plain number ("-1.5", "1200") or ""
// for an empty cell; empty lines are left out.
struct Values {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header;  // a first row of names above the numbers, when there is one
    bool fromFile = false;            // read by "Open values…" rather than pasted
    // The numbers in reading order, empty cells left out.
    std::vector<std::string> inOrder() const;
    size_t count() const { return inOrder().size(); }
    bool operator==(const Values&) const = default;
};
// The first cell that is no number, counted from 1 in the text's own rows and columns.
struct NotANumber {
    std::string text;
    int row = 0, column = 0;
    bool operator==(const NotANumber&) const = default;
};
// Reads values as a spreadsheet or a text file holds them, each value whole or none: the
// first that is no number is named. The separator is decided once for the whole text: tabs,
// else semicolons, else commas where the text shows it is a CSV (a header of names, quotes,
// "1, 2", "1.5,2.5"); a plain space never separates nor groups. The decimal mark is the
// locale's (`decimal`), and under a comma a point that cannot group digits ("1.5"), or the
// points of a text that has no comma, are decimal points; a CSV's are points. Groups of
// three go between the other mark or a no-break blank. A value may be quoted (CSV) and have
// a sign (also U+2212) and an exponent.
std::variant<Values, NotANumber> readValues(std::string_view text, char decimal = '.');
// "“abc” in row 3, column 2 is not a number. Nothing was pasted." ("…read." for a file)
std::string notANumberMessage(const NotANumber& bad, bool fromFile = false);
// "There are 1,250 values, and this table holds 1,200 at most. Nothing was pasted."
std::string tooManyValuesMessage(const Values& values, size_t room);
std::string tooManyValuesMessage(size_t count, size_t room, bool fromFile);

// What a table or graph offers its user, on every control that shows it: a context menu (the
// right button, the Menu key, Shift+F10) and, where the control has the focus, Ctrl+C and
// Ctrl+V. A window keeps each of its offers reachable by keyboard on some control that takes
// the focus.
struct Offer {
    std::function<Table()> table;
    std::function<Picture()> picture;
    // Takes the values of a paste or a file whole, or shows why not and takes none. Values
    // begin at the cell the menu or the keys came from (`at`).
    std::function<void(const Values& values, Control& at)> paste;
    // "Open values…": a CSV or text file read as a paste.
    bool opensFiles = false;
};
// Attaches the offer where a control is declared (ui::Handler), or to a control array's items.
class Handler;
Handler offers(std::shared_ptr<const Offer> offer);

enum class FigureCommand { CopyTable, SaveTable, CopyPicture, SavePicture, PasteValues, OpenValues };
struct MenuEntry {
    std::string text;
    FigureCommand command;
    std::string shortcut;  // "Ctrl+C", shown beside the text
    bool operator==(const MenuEntry&) const = default;
};
// The menu the control's offer gives, in this order: Copy table, Save table as CSV…, Copy
// picture, Save picture…, Paste values, Open values….
std::vector<MenuEntry> menuEntries(const Offer& offer);
// Runs the command for the control's offer, with its messages.
void runFigureCommand(Control& control, FigureCommand command);
// Takes the text as "Paste values" does.
void pasteValues(Control& control, std::string_view text);
// The text is more than one value (a paste for the table, not for the box's own text).
bool holdsSeveralValues(std::string_view text, char decimal);

// Why a system call failed (errno), in the program's own language: "No space left on device".
std::string reasonOf(int error);
// Writes the file whole or not at all: "" when written, else why not, as reasonOf says it.
std::string writeWhole(const std::string& path, std::string_view content);

// The longest file of values "Open values…" reads.
constexpr size_t MaxValuesFile = size_t{4} << 20;

}  // namespace ui
