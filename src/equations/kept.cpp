// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the equation window keeps across a close: its load clears the coefficients, so these
// are the last solution's figures and where the focus was.
#include "equations/frmEqtns.h"
#include "kept/fields.h"

namespace equations {

void frmEqtns::keepFields(kept::Fields& f)
{
    using kept::within;
    f("LoopIndex", within(LoopIndex, 0, 20));
    f("CurrentRow", within(CurrentRow, 0, 13));
    f("RootCount", within(RootCount, 0, 3));
    f("Answer1", Answer1);
    f("Answer2", Answer2);
    f("Answer3", Answer3);
    f("Determinant", Determinant);
    f("NewtonSteps", NewtonSteps);
    f("OldCoef", OldCoef);
    f("VertexX", VertexX);
    f("VertexY", VertexY);
    f("Discriminant", Discriminant);
    f("DiscRoot", DiscRoot);
    f("MaximaX", MaximaX);
    f("MinimaX", MinimaX);
    f("MaximaY", MaximaY);
    f("MinimaY", MinimaY);
    f("FocusY", FocusY);
    f("PrintAnswer", PrintAnswer);
}

}  // namespace equations
