// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry table's rows: read, written, copied and compared as arrays of cells, with room
// taken only for the cells written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "calc/engine/entry_row.h"
#include "calc_keys.h"
#include "support/engine_access.h"

using calc::EntryRow;
using calc::LogSlots;
using numeric::Variant;

namespace {

using Plain = std::array<Variant, LogSlots>;

// The same writes on a row and on a plain array: cells at the ends, on either side of each
// 32-cell boundary, and the columns the table names.
template <class Cells>
void writeSome(Cells& cells)
{
    for (size_t c : {size_t{0}, size_t{29}, size_t{30}, size_t{31}, size_t{32}, size_t{63}, size_t{64}, size_t{200},
                     size_t{LogSlots - 1}})
        cells[c] = c % 3 == 0 ? Variant(static_cast<double>(c) + 0.5) : Variant(std::to_string(c));
    cells[calc::column::LastCode] = 7;
}

void expectSameCells(const EntryRow& row, const Plain& plain)
{
    for (size_t c = 0; c < LogSlots; ++c) {
        EXPECT_EQ(row[c].type(), plain[c].type()) << "column " << c;
        EXPECT_EQ(row[c].toString(), plain[c].toString()) << "column " << c;
    }
}

}  // namespace

TEST(EntryRow, ReadsWritesCopiesAndComparesAsAnArrayOfCells)
{
    EntryRow row;
    Plain plain;
    expectSameCells(row, plain);  // every cell Empty at first
    writeSome(row);
    writeSome(plain);
    expectSameCells(row, plain);

    // Copies, whole and through iterators, as the table shifts its saved formulas.
    EntryRow copy = row;
    expectSameCells(copy, plain);
    EXPECT_TRUE(copy == row);
    EntryRow part;
    Plain plainPart;
    std::copy_n(std::as_const(row).begin(), 65, part.begin());
    std::copy_n(plain.begin(), 65, plainPart.begin());
    expectSameCells(part, plainPart);
    EXPECT_FALSE(part == row);  // column 200 and the last differ
    const std::vector<Variant> log(std::as_const(row).begin() + calc::column::Log, std::as_const(row).end());
    ASSERT_EQ(log.size(), static_cast<size_t>(LogSlots - calc::column::Log));
    EXPECT_EQ(log.front().toString(), "30.5");
    EXPECT_EQ(log.back().toString(), plain[LogSlots - 1].toString());

    // Assigning a row that lacks cells empties them, as an array's assignment would.
    copy = EntryRow();
    expectSameCells(copy, Plain());
}

TEST(EntryRow, ACellStaysWhereItIsWhileTheRowGrowsOrIsAssigned)
{
    EntryRow row;
    Variant& first = row[1];
    Variant& last = row[LogSlots - 1];
    for (size_t c = 0; c < LogSlots; ++c)
        row[c] = static_cast<double>(c);
    first = 100.0;
    EXPECT_EQ(row[1].number(), 100.0);
    EntryRow other;
    other[1] = 5.0;
    row = other;
    EXPECT_EQ(first.number(), 5.0);
    EXPECT_TRUE(last.isEmpty());
    last = 9.0;
    EXPECT_EQ(row[LogSlots - 1].number(), 9.0);
}

TEST(EntryRow, TakesRoomOnlyForTheBlocksOfCellsWritten)
{
    EntryRow row;
    const EntryRow& reader = row;
    EXPECT_EQ(row.heldCells(), 0u);
    EXPECT_TRUE(reader[LogSlots - 1].isEmpty());  // reading takes no room
    EXPECT_EQ(row.heldCells(), 0u);
    row[calc::column::LastCode] = 3;
    EXPECT_EQ(row.heldCells(), 32u);
    row[LogSlots - 1] = 1;
    EXPECT_EQ(row.heldCells(), 64u);
}

// A fresh calculator and one with a short formula saved hold a small part of the table's cells:
// the rows' columns the load and "=" write, not every row's whole width.
TEST(EntryRow, TheCalculatorsTableHoldsWhatItsRowsUse)
{
    calctest::Session s;
    const auto held = [&] {
        size_t cells = 0;
        for (const EntryRow& row : s.k().engine.state().EntryTable)
            cells += row.heldCells();
        return cells;
    };
    const size_t whole = static_cast<size_t>(calc::EntryRows) * LogSlots;
    EXPECT_LE(held(), whole / 10);
    calctest::typeFormula(s, "T x2 + 1");
    ASSERT_EQ(s.k().engine.state().EntryTable[1][calc::column::LastCode].number() > 3, true);
    EXPECT_LE(held(), whole / 10);
}
