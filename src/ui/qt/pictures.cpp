#include "ui/qt/pictures.h"

#include <QFile>
#include <QString>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace ui::qt {

namespace {

bool isResource(const std::string& key)
{
    return key.size() > 2 && key.compare(0, 2, ":/") == 0;
}

long long bytesOf(const QPixmap& pixmap)
{
    return static_cast<long long>(pixmap.width()) * pixmap.height() * std::max(pixmap.depth(), 1) / 8;
}

}  // namespace

void PictureRegistry::registerPicture(const std::string& name, Painter painter, std::string words)
{
    if (words.empty())
        words_.erase(name);
    else
        words_[name] = std::move(words);
    // A picture drawn another way is drawn afresh.
    for (auto it = kept_.begin(); it != kept_.end();)
        if (it->first.first == name) {
            keptBytes_ -= bytesOf(it->second);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    if (painter)
        painters_[name] = std::move(painter);
    else
        painters_.erase(name);
}

const std::string& PictureRegistry::words(const std::string& key) const
{
    static const std::string none;
    const auto it = words_.find(key);
    return it == words_.end() ? none : it->second;
}

bool PictureRegistry::contains(const std::string& key) const
{
    if (isResource(key))
        return QFile::exists(QString::fromStdString(key));
    return painters_.count(key) != 0;
}

QPixmap PictureRegistry::pixmap(const std::string& key, QSize size, qreal ratio) const
{
    if (key.empty())
        return {};
    if (isResource(key))
        return QPixmap(QString::fromStdString(key));
    auto it = painters_.find(key);
    if (it == painters_.end() || !size.isValid() || size.isEmpty())
        return {};
    // No screen reports a ratio of nothing or of more than a few.
    if (!std::isfinite(ratio) || ratio <= 0 || ratio > MaxRatio)
        ratio = 1;
    // Rounded as Qt rounds a widget's size to device pixels, so that the picture fills the
    // widget pixel for pixel.
    const QSize pixels = (QSizeF(size) * ratio).toSize().boundedTo(QSize(MaxPixels, MaxPixels));
    if (pixels.isEmpty())
        return {};
    auto at = std::make_pair(key, std::make_tuple(pixels.width(), pixels.height(), ratio));
    if (auto found = kept_.find(at); found != kept_.end())
        return found->second;
    QPixmap drawn = it->second(pixels);
    if (!drawn.isNull())
        drawn.setDevicePixelRatio(ratio);
    const long long bytes = bytesOf(drawn);
    // Windows resized through many sizes would keep each: past the bound, start again.
    if (keptBytes_ + bytes > KeptBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    if (bytes <= KeptBytes) {
        kept_.emplace(std::move(at), drawn);
        keptBytes_ += bytes;
    }
    return drawn;
}

}  // namespace ui::qt
