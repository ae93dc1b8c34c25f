// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small value types of the window layer: twips geometry, &HBBGGRR colours, fonts, alignment.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

using Color = uint32_t;  // &HBBGGRR

constexpr Color rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int green(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

namespace colors {
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color ButtonFace = 0xC0C0C0;   // the classic light grey of buttons and dialogs
constexpr Color WindowText = 0x000000;
constexpr Color WindowBackground = 0xFFFFFF;
}  // namespace colors

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const Font&) const = default;
};

enum class Alignment : uint8_t { Left = 0, Right = 1, Center = 2 };

constexpr int TwipsPerInch = 1440;

// Key codes the windows test in KeyDown (the platform's values).
namespace keys {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int C = 67;
constexpr int V = 86;
constexpr int Menu = 93;  // the context-menu key
constexpr int F10 = 121;
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;
}  // namespace keys

}  // namespace ui
