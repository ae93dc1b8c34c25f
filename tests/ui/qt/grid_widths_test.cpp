// Figures measured from their characters and pairs give the width Qt gives each whole text.
#include <gtest/gtest.h>

#include <QLocale>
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

}  // namespace
