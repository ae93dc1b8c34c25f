// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sorted view: the distinct values in ascending order with their quantities, the blank
// cells gathered in one group at the head.
#include <algorithm>
#include <vector>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"

namespace statistics {

void frmStatistics::cmdSort_Click()
{
    if (DataCount > 0)
        PubSort();
    SortedView = true;
}

void frmStatistics::PubSort()
{
    SortedView = true;
    const int last = Last();
    for (int i = 1; i <= last; ++i)
        WorkValue[i] = CellText[i].empty() ? 0 : CellValue[i];
    std::sort(WorkValue.begin() + 1, WorkValue.begin() + last + 1);
    for (int r = 1; r <= 20; ++r) {
        showRow(r, "");
        lblCCC[r].setCaption("");
    }

    // Blanks sort as 0; they leave the zero group for a blank group of their own.
    struct Group {
        std::optional<double> value;
        int quantity;
    };
    std::vector<Group> groups;
    for (int i = 1; i <= last; ++i) {
        if (!groups.empty() && *groups.back().value == WorkValue[i])
            ++groups.back().quantity;
        else
            groups.push_back({WorkValue[i], 1});
    }
    GroupQuantity[0] = 0;
    if (last > DataCount) {
        const int blanks = last - DataCount;
        GroupQuantity[0] = blanks;
        auto zero = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return *g.value == 0; });
        if (zero != groups.end()) {
            zero->quantity -= blanks;
            if (zero->quantity <= 0)
                groups.erase(zero);
        }
        groups.insert(groups.begin(), Group{std::nullopt, blanks});
    }
    GroupCount = static_cast<int>(groups.size());
    for (int k = 1; k <= GroupCount; ++k) {
        GroupValue[k] = groups[k - 1].value;
        GroupQuantity[k] = groups[k - 1].quantity;
    }

    scrFive.setValue(0);
    fmData.setCaption(text::SortedCaption);
    const int stale = std::min(std::max(last, 5 * scrFive.Max()) + 25, ArraySize - 1);
    for (int i = GroupCount + 1; i <= stale; ++i) {
        GroupValue[i] = std::nullopt;
        GroupQuantity[i] = 0;
    }
    for (int r = 1; r <= 20; ++r) {
        showRow(r, GroupValue[r] ? numeric::Format(*GroupValue[r], DataFormat) : "");
        lblCCC[r].setCaption(GroupQuantity[r] == 0 ? "" : numeric::CStr(GroupQuantity[r]));
    }
}

}  // namespace statistics
