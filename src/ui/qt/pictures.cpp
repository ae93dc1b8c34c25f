#include "ui/qt/pictures.h"

#include <QFile>
#include <QString>

namespace ui::qt {

namespace {

bool isResource(const std::string& key)
{
    return key.size() > 2 && key.compare(0, 2, ":/") == 0;
}

}  // namespace

void PictureRegistry::registerPicture(const std::string& name, Painter painter)
{
    if (painter)
        painters_[name] = std::move(painter);
    else
        painters_.erase(name);
}

bool PictureRegistry::contains(const std::string& key) const
{
    if (isResource(key))
        return QFile::exists(QString::fromStdString(key));
    return painters_.count(key) != 0;
}

QPixmap PictureRegistry::pixmap(const std::string& key, QSize size) const
{
    if (key.empty())
        return {};
    if (isResource(key))
        return QPixmap(QString::fromStdString(key));
    auto it = painters_.find(key);
    if (it == painters_.end() || !size.isValid() || size.isEmpty())
        return {};
    return it->second(size);
}

}  // namespace ui::qt
