// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/artwork.h"

#include "ui/qt/pictures.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/artwork_draw.h"

namespace artwork {

namespace {

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = [] {
        std::vector<Picture> list;
        for (auto family : {launcherPictures, aboutPictures, countingPictures, calcKeyPictures, calcPanelPictures}) {
            std::vector<Picture> more = family();
            list.insert(list.end(), more.begin(), more.end());
        }
        return list;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& keys()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const Picture& picture : pictures())
            list.push_back(picture.key);
        return list;
    }();
    return all;
}

QPixmap draw(const std::string& key, QSize size)
{
    if (!size.isValid() || size.isEmpty())
        return {};
    const auto& all = pictures();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Picture& p) { return p.key == key; });
    if (it == all.end())
        return {};
    // A painter leaves its engine, with its path buffers, on the image it drew for as long as
    // that image lives: it draws on one image over the pixels, and the pixmap takes them under
    // another, without copying them.
    if (size.width() > std::numeric_limits<int>::max() / 4)
        return {};
    const qsizetype line = qsizetype(size.width()) * 4;
    auto* pixels = static_cast<uchar*>(std::malloc(static_cast<size_t>(line * size.height())));
    if (!pixels)
        return {};
    QImage shown(pixels, size.width(), size.height(), line, QImage::Format_ARGB32_Premultiplied,
                 [](void* data) { std::free(data); }, pixels);
    if (shown.isNull()) {
        std::free(pixels);
        return {};
    }
    {
        QImage canvas(pixels, size.width(), size.height(), line, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double sx = size.width() / it->design.width(), sy = size.height() / it->design.height();
        if (it->keepAspect) {
            const double s = std::min(sx, sy);
            p.translate((size.width() - it->design.width() * s) / 2, (size.height() - it->design.height() * s) / 2);
            p.scale(s, s);
        } else {
            p.scale(sx, sy);
        }
        it->paint(p);
    }
    return QPixmap::fromImage(std::move(shown));
}

std::string fontsKey()
{
    // By the styles the database lists for each face: none for a face it does not hold. Asking
    // whether it holds a face would resolve aliases through the font configuration, which costs
    // a start more than drawing its first frame's text.
    QString key;
    for (const bool bold : {false, true}) {
        const QFont font = face(bold);
        key += QString::number(font.weight()) + QLatin1Char(':');
        for (const QString& family : font.families())
            key += family + QLatin1Char('=') + QFontDatabase::styles(family).join(QLatin1Char(',')) + QLatin1Char(';');
    }
    // Of a bounded length, whatever the styles.
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().toStdString();
}

void registerAll(ui::qt::PictureRegistry& registry)
{
    for (const Picture& picture : pictures())
        registry.registerPicture(
            picture.key, [key = picture.key](QSize size) { return draw(key, size); }, picture.words);
}

}  // namespace artwork
