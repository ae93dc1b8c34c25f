// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the conversion window keeps across a close; its load starts from the design with no
// pair chosen, so these are the last figures and the last clicked cell.
#include "kept/fields.h"
#include "units/frmConver.h"

namespace units {

void frmConver::keepFields(kept::Fields& f)
{
    using kept::within;
    f("ReadAA", ReadAA);
    f("ReadBB", ReadBB);
    f("ReadCC", ReadCC);
    f("ValAA", ValAA);
    f("ValBB", ValBB);
    f("ClickCol", within(ClickCol, 0, 10));
    f("ClickRow", within(ClickRow, 0, 11));
}

}  // namespace units
