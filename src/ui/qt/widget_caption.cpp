// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/widget_caption.h"

#include <QPainter>
#include <QStyle>
#include <QThread>
#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <vector>

#include "ui/qt/widgets_internal.h"

namespace ui::qt {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

}  // namespace

int advance(const QFontMetrics& metrics, QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return metrics.horizontalAdvance(text.toString());
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (++i == text.size())
                break;
        }
        shown += text[i];
    }
    return metrics.horizontalAdvance(shown);
}

CaptionBlock layoutCaption(QStringList lines, const QFontMetrics& metrics, const QRect& area, bool bottom)
{
    CaptionBlock block;
    // No lines, no font to load: a picture key without a caption measures nothing.
    block.lineHeight = lines.isEmpty() ? 1 : std::max(metrics.height(), 1);
    block.lines = std::move(lines);
    const long long height = block.height();
    block.top = bottom ? area.top() + area.height() - height : area.top() + (area.height() - height) / 2;
    return block;
}

void drawCaption(QPainter& painter, const QStyle& style, const CaptionBlock& block, int left, int width,
                 Qt::Alignment horizontal, const QPalette& palette, bool enabled, QPalette::ColorRole role,
                 const QRect& clip)
{
    const long long first = std::max<long long>((static_cast<long long>(clip.top()) - block.top) / block.lineHeight, 0);
    for (long long i = first; i < block.lines.size(); ++i) {
        const long long y = block.top + i * block.lineHeight;
        if (y > clip.bottom())
            break;
        const QRect line(left, static_cast<int>(y), width, block.lineHeight);
        style.drawItemText(&painter, line, horizontal | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip,
                           palette, enabled, block.lines[static_cast<qsizetype>(i)], role);
    }
}

QStringList wrapCaptionFresh(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    if (caption.isEmpty())
        return lines;
    QString text = caption;
    text.remove(QLatin1Char('\r'));
    for (QStringView paragraph : QStringView(text).split(QLatin1Char('\n'))) {
        QString line;
        // The first word of a line is measured only when another segment follows it: a
        // caption of one word (most keys) is shaped by its painting alone.
        int lineWidth = 0;
        QStringView unmeasured;
        qsizetype i = 0;
        const qsizetype n = paragraph.size();
        while (i < n) {
            const qsizetype blanksAt = i;
            while (i < n && isBlank(paragraph[i]))
                ++i;
            const qsizetype wordAt = i;
            while (i < n && !isBlank(paragraph[i]))
                ++i;
            const QStringView blanks = paragraph.mid(blanksAt, wordAt - blanksAt);
            const QStringView word = paragraph.mid(wordAt, i - wordAt);
            if (word.isEmpty()) {  // blanks at the end stay
                line += blanks;
                break;
            }
            const QStringView segment = paragraph.mid(blanksAt, i - blanksAt);
            if (line.isEmpty() && blanks.isEmpty()) {
                line = word.toString();
                unmeasured = word;
                continue;
            }
            if (!unmeasured.isEmpty()) {
                lineWidth = advance(metrics, unmeasured);
                unmeasured = {};
            }
            const int added = advance(metrics, segment);
            // Leading blanks are a place to break too, and then stand as an empty line.
            if (lineWidth + added > width) {
                lines << (std::all_of(line.cbegin(), line.cend(), isBlank) ? QString() : line);
                line = word.toString();
                unmeasured = word;
            } else {
                line += segment;
                lineWidth += added;
            }
        }
        lines << line;
    }
    return lines;
}

namespace {

// The captions laid out so far, by text and width, then by font and resolution: a
// QFontMetrics is equal to another only when both stand for the same font at the same
// resolution, and holds that font while it is kept.
struct LaidOut {
    QFontMetrics metrics;
    QStringList lines;
};

using Layouts = QHash<QPair<QString, int>, std::vector<LaidOut>>;

constexpr qsizetype MaxLayouts = 1024;

}  // namespace

QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    if (caption.isEmpty())
        return {};
    // Kept for the application's thread, and let go with the application: the fonts the
    // layouts hold must not outlive the font database.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return wrapCaptionFresh(caption, metrics, width);
    static Layouts layouts;
    static bool clearedWithApp = false;
    if (!clearedWithApp) {
        qAddPostRoutine([] {
            layouts.clear();
            clearedWithApp = false;
        });
        clearedWithApp = true;
    }
    auto key = qMakePair(caption, width);
    if (auto it = layouts.find(key); it != layouts.end())
        for (const LaidOut& done : *it)
            if (done.metrics == metrics)
                return done.lines;
    QStringList lines = wrapCaptionFresh(caption, metrics, width);
    // Windows resized through many widths would keep each: past the bound, start again.
    if (layouts.size() >= MaxLayouts)
        layouts.clear();
    layouts[key].push_back({metrics, lines});
    return lines;
}

}  // namespace ui::qt
