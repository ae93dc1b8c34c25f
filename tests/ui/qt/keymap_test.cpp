// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's keys, modifiers and mouse buttons in the platform's codes, with no widget in sight.
#include <gtest/gtest.h>

#include <QString>

#include "ui/qt/keymap.h"

namespace {

using ui::qt::keyAscii;
using ui::qt::keyCode;

struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // what Qt says the key typed
    int code;          // the platform's key code, as KeyDown reads it
    int ascii;         // the character KeyPress reads; 0 for none
};

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// Codes: letters and digits are their capital ASCII, the keypad digits 96 to 105, F1 112,
// and the punctuation keys of a US keyboard 186 to 222, shifted or not.
const KeyRow keyRows[] = {
    {"letter", Qt::Key_A, None, "a", 65, 'a'},
    {"shifted letter", Qt::Key_A, Shift, "A", 65, 'A'},
    {"last letter", Qt::Key_Z, None, "z", 90, 'z'},
    {"ctrl letter types its control character", Qt::Key_C, Ctrl, "", 67, 3},
    {"digit", Qt::Key_7, None, "7", 55, '7'},
    {"keypad digit", Qt::Key_7, Keypad, "7", 103, '7'},
    {"keypad zero", Qt::Key_0, Keypad, "0", 96, '0'},
    {"keypad star", Qt::Key_Asterisk, Keypad, "*", 106, '*'},
    {"keypad plus", Qt::Key_Plus, Keypad, "+", 107, '+'},
    {"keypad minus", Qt::Key_Minus, Keypad, "-", 109, '-'},
    {"keypad point", Qt::Key_Period, Keypad, ".", 110, '.'},
    {"keypad slash", Qt::Key_Slash, Keypad, "/", 111, '/'},
    {"star is shifted 8", Qt::Key_Asterisk, Shift, "*", 56, '*'},
    {"plus is the equals key", Qt::Key_Plus, Shift, "+", 187, '+'},
    {"equals", Qt::Key_Equal, None, "=", 187, '='},
    {"minus", Qt::Key_Minus, None, "-", 189, '-'},
    {"underscore", Qt::Key_Underscore, Shift, "_", 189, '_'},
    {"point", Qt::Key_Period, None, ".", 190, '.'},
    {"greater than", Qt::Key_Greater, Shift, ">", 190, '>'},
    {"comma", Qt::Key_Comma, None, ",", 188, ','},
    {"less than", Qt::Key_Less, Shift, "<", 188, '<'},
    {"slash", Qt::Key_Slash, None, "/", 191, '/'},
    {"question mark", Qt::Key_Question, Shift, "?", 191, '?'},
    {"semicolon", Qt::Key_Semicolon, None, ";", 186, ';'},
    {"colon", Qt::Key_Colon, Shift, ":", 186, ':'},
    {"backquote", Qt::Key_QuoteLeft, None, "`", 192, '`'},
    {"tilde", Qt::Key_AsciiTilde, Shift, "~", 192, '~'},
    {"open bracket", Qt::Key_BracketLeft, None, "[", 219, '['},
    {"open brace", Qt::Key_BraceLeft, Shift, "{", 219, '{'},
    {"backslash", Qt::Key_Backslash, None, "\\", 220, '\\'},
    {"bar", Qt::Key_Bar, Shift, "|", 220, '|'},
    {"close bracket", Qt::Key_BracketRight, None, "]", 221, ']'},
    {"close brace", Qt::Key_BraceRight, Shift, "}", 221, '}'},
    {"apostrophe", Qt::Key_Apostrophe, None, "'", 222, '\''},
    {"double quote", Qt::Key_QuoteDbl, Shift, "\"", 222, '"'},
    {"exclamation is shifted 1", Qt::Key_Exclam, Shift, "!", '1', '!'},
    {"at is shifted 2", Qt::Key_At, Shift, "@", '2', '@'},
    {"hash is shifted 3", Qt::Key_NumberSign, Shift, "#", '3', '#'},
    {"dollar is shifted 4", Qt::Key_Dollar, Shift, "$", '4', '$'},
    {"percent is shifted 5", Qt::Key_Percent, Shift, "%", '5', '%'},
    {"caret is shifted 6", Qt::Key_AsciiCircum, Shift, "^", '6', '^'},
    {"ampersand is shifted 7", Qt::Key_Ampersand, Shift, "&", '7', '&'},
    {"open parenthesis is shifted 9", Qt::Key_ParenLeft, Shift, "(", '9', '('},
    {"close parenthesis is shifted 0", Qt::Key_ParenRight, Shift, ")", '0', ')'},
    {"space", Qt::Key_Space, None, " ", 32, ' '},
    {"backspace", Qt::Key_Backspace, None, "\b", 8, 8},
    {"tab", Qt::Key_Tab, None, "\t", 9, 9},
    {"shift tab", Qt::Key_Backtab, Shift, "", 9, 0},
    {"return", Qt::Key_Return, None, "\r", 13, 13},
    {"keypad enter", Qt::Key_Enter, Keypad, "\r", 13, 13},
    {"escape", Qt::Key_Escape, None, "\x1b", 27, 27},
    {"delete types nothing", Qt::Key_Delete, None, "\x7f", 46, 0},
    {"insert", Qt::Key_Insert, None, "", 45, 0},
    {"page up", Qt::Key_PageUp, None, "", 33, 0},
    {"page down", Qt::Key_PageDown, None, "", 34, 0},
    {"end", Qt::Key_End, None, "", 35, 0},
    {"home", Qt::Key_Home, None, "", 36, 0},
    {"left", Qt::Key_Left, None, "", 37, 0},
    {"up", Qt::Key_Up, None, "", 38, 0},
    {"right", Qt::Key_Right, None, "", 39, 0},
    {"down", Qt::Key_Down, None, "", 40, 0},
    {"keypad arrow", Qt::Key_Left, Keypad, "", 37, 0},
    {"shift", Qt::Key_Shift, Shift, "", 16, 0},
    {"control", Qt::Key_Control, Ctrl, "", 17, 0},
    {"alt", Qt::Key_Alt, Qt::AltModifier, "", 18, 0},
    {"pause", Qt::Key_Pause, None, "", 19, 0},
    {"caps lock", Qt::Key_CapsLock, None, "", 20, 0},
    {"num lock", Qt::Key_NumLock, None, "", 144, 0},
    {"scroll lock", Qt::Key_ScrollLock, None, "", 145, 0},
    {"F1", Qt::Key_F1, None, "", 112, 0},
    {"F12", Qt::Key_F12, None, "", 123, 0},
    {"F24", Qt::Key_F24, None, "", 135, 0},
    {"a key with no code types its character", Qt::Key_Eacute, None, "\xc3\xa9", 0, 0xE9},
    {"a character beyond the basic plane", Qt::Key_unknown, None, "\xf0\x9f\x98\x80", 0, 0x1F600},
    {"a key that is neither", Qt::Key_Print, None, "", 0, 0},
    {"two characters at once are none", Qt::Key_unknown, None, "ab", 0, 0},
};

TEST(KeyMap, EachQtKeyHasThePlatformsCodeAndTypesItsCharacter)
{
    for (const KeyRow& row : keyRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keyCode(row.key, row.modifiers), row.code);
        EXPECT_EQ(keyAscii(row.key, row.modifiers, QString::fromUtf8(row.text)), row.ascii);
    }
}

TEST(KeyMap, ModifiersAndMouseButtonsAreThePlatformsBits)
{
    EXPECT_EQ(ui::qt::shiftMask(Qt::NoModifier), 0);
    EXPECT_EQ(ui::qt::shiftMask(Qt::ShiftModifier), 1);
    EXPECT_EQ(ui::qt::shiftMask(Qt::ControlModifier), 2);
    EXPECT_EQ(ui::qt::shiftMask(Qt::AltModifier), 4);
    EXPECT_EQ(ui::qt::shiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(ui::qt::shiftMask(Qt::KeypadModifier | Qt::MetaModifier), 0);

    EXPECT_EQ(ui::qt::mouseButton(Qt::LeftButton), 1);
    EXPECT_EQ(ui::qt::mouseButton(Qt::RightButton), 2);
    EXPECT_EQ(ui::qt::mouseButton(Qt::MiddleButton), 4);
    EXPECT_EQ(ui::qt::mouseButton(Qt::BackButton), 0);
    EXPECT_EQ(ui::qt::mouseButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(ui::qt::mouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton | Qt::BackButton), 7);
    EXPECT_EQ(ui::qt::mouseButtons(Qt::NoButton), 0);
}

TEST(KeyMap, TheArrowsPageKeysHomeAndEndMoveAScrollBarThePlatformsWay)
{
    struct Row {
        int key;
        QAbstractSlider::SliderAction action;
    };
    const Row rows[] = {
        {Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},  {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd}, {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},  {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},      {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(ui::qt::isNavigation(row.key)) << row.key;
        EXPECT_EQ(ui::qt::scrollAction(row.key), row.action) << row.key;
    }
    for (int key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_A, Qt::Key_Insert}) {
        EXPECT_FALSE(ui::qt::isNavigation(key)) << key;
        EXPECT_EQ(ui::qt::scrollAction(key), QAbstractSlider::SliderNoAction) << key;
    }
}

}  // namespace
