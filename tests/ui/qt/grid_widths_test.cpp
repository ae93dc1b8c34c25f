// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures measured from their characters and pairs give the width Qt gives each whole text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLocale>
#include <QSize>
#include <cmath>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/qt/widgets.h"

namespace {

QStringList figures()
{
    QStringList texts;
    const QLocale grouped(QLocale::English);
    for (int i = 0; i < 1500; ++i) {
        const double value = static_cast<double>((i * 7919) % 100003) * std::pow(10.0, i % 9 - 4) * (i % 5 == 0 ? -1 : 1);
        texts << grouped.toString(value, 'f', i % 4) << QString::number(value, 'E', i % 6)
              << QString::number(value, 'g', 15) << QStringLiteral("$") + grouped.toString(value, 'f', 2)
              << grouped.toString(value, 'f', 1) + QStringLiteral(" %") << QStringLiteral("(") + QString::number(i) + ")";
    }
    texts << QString() << QStringLiteral("1") << QStringLiteral("Fév 1,234.50") << QStringLiteral("−12");
    return texts;
}

TEST(FigureWidths, AreTheWidthsOfTheWholeTexts)
{
    QWidget device;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(10);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setPointSizeF(9.75);
    serif.setItalic(true);
    const QStringList texts = figures();
    for (const QFont& font : {device.font(), arial, bold, mono, serif}) {
        ui::qt::FigureWidths widths(font, &device);
        const QFontMetrics whole(font, &device);
        int wrong = 0;
        for (const QString& text : texts)
            if (widths.width(text) != whole.horizontalAdvance(text) && ++wrong <= 5)
                ADD_FAILURE() << font.family().toStdString() << " \"" << text.toStdString()
                              << "\": " << widths.width(text) << " for " << whole.horizontalAdvance(text);
        EXPECT_EQ(wrong, 0) << font.family().toStdString();
    }
}

// Where the quick answer says a figure fits, fitCell's layout shows it as it stands; and the
// quick answer is given for a figure with room to spare.
TEST(FigureFit, AgreesWithTheLaidOutCell)
{
    QWidget device;
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSizeF(9.75);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    arial.setBold(true);
    QStringList texts;
    for (const QString& text : figures())
        if (ui::qt::FigureFit::isFigure(text) && !text.isEmpty())
            texts << text;
    ASSERT_GT(texts.size(), 1000);
    for (const QFont& font : {device.font(), sans, arial}) {
        ui::qt::FigureFit fit(font, &device);
        const QFontMetrics metrics(font, &device);
        int quick = 0, wrong = 0;
        for (const QString& text : texts) {
            const int width = metrics.horizontalAdvance(text), height = metrics.height();
            for (int dx = -2; dx <= 3; ++dx)
                for (int dy : {-1, 0, 4}) {
                    const QSize room(width + dx, height + dy);
                    if (!fit.fits(text, room))
                        continue;
                    ++quick;
                    const ui::qt::CellText shown = ui::qt::fitCell(text, font, room, &device);
                    if ((shown.text != text || shown.font != font || !shown.wrap) && ++wrong <= 5)
                        ADD_FAILURE() << font.family().toStdString() << " \"" << text.toStdString() << "\" in "
                                      << room.width() << " x " << room.height();
                }
            EXPECT_TRUE(fit.fits(text, QSize(width + 2, height + 4))) << text.toStdString();
        }
        EXPECT_EQ(wrong, 0) << font.family().toStdString();
        EXPECT_GT(quick, 0);
    }
    for (const char* other : {"Sum of Interest", "1.5E+20", "$12", "12 %", ""})
        EXPECT_FALSE(ui::qt::FigureFit::isFigure(QString::fromUtf8(other)) && *other) << other;
}

}  // namespace
