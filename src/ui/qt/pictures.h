// The pictures the windows name by key: Qt resources (":/...") or pictures drawn in code.
#pragma once

#include <QPixmap>
#include <QSize>
#include <functional>
#include <map>
#include <string>

namespace ui::qt {

class PictureRegistry {
public:
    // Draws the picture for a control of the given size in pixels.
    using Painter = std::function<QPixmap(QSize)>;

    void registerPicture(const std::string& name, Painter painter);
    bool contains(const std::string& key) const;
    // An empty pixmap for an empty or unknown key, or a resource that does not load.
    QPixmap pixmap(const std::string& key, QSize size) const;

private:
    std::map<std::string, Painter, std::less<>> painters_;
};

}  // namespace ui::qt
