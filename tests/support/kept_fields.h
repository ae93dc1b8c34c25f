// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's kept fields as another copy of the program hands them over: this window's record
// with some of the other window's fields put in, taken into the open window.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "kept/fields.h"
#include "kept/merge.h"

namespace testsupport {

template <class Window>
kept::Tree keptRecordOf(Window& w)
{
    kept::Tree record = kept::Tree::object();
    kept::Fields fields(record);
    w.keepFields(fields);
    return record;
}

// `w`'s record with the fields of `other` named as the user knows them ("memory 2", "cell 3").
template <class Window>
kept::Tree withOthersFields(Window& w, Window& other, std::initializer_list<const char*> names)
{
    kept::Tree record = keptRecordOf(w);
    const kept::Tree theirs = keptRecordOf(other);
    const kept::Shape shape = Window::keptShape();
    for (const char* name : names) {
        bool found = false;
        for (const kept::FieldShape& f : shape.fields)
            if (f.name == name) {
                found = true;
                for (const kept::Part& p : f.parts)
                    if (p.index < 0)
                        record[p.key] = theirs[p.key];
                    else
                        record[p.key][static_cast<size_t>(p.index)] = theirs[p.key][static_cast<size_t>(p.index)];
            }
        EXPECT_TRUE(found) << name;
    }
    return record;
}

template <class Window>
void takeKept(Window& w, const kept::Tree& record)
{
    kept::Fields take(record, true);
    w.keepFields(take);
    w.keptFieldsTaken();
}

template <class Window>
void takeOthersFields(Window& w, Window& other, std::initializer_list<const char*> names)
{
    takeKept(w, withOthersFields(w, other, names));
}

}  // namespace testsupport
