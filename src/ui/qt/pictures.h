// The pictures the windows name by key: Qt resources (":/...") or pictures drawn in code.
#pragma once

#include <QPixmap>
#include <QSize>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace ui::qt {

class PictureRegistry {
public:
    // Draws the picture for a control of the given size in pixels.
    using Painter = std::function<QPixmap(QSize)>;

    void registerPicture(const std::string& name, Painter painter);
    bool contains(const std::string& key) const;
    // An empty pixmap for an empty or unknown key, or a resource that does not load.
    // A drawn picture is drawn once per size and kept: a window opened again, or the
    // calculator's hundred keys, take it as it was drawn.
    QPixmap pixmap(const std::string& key, QSize size) const;

    // What the kept pictures take, in bytes; never much more than KeptBytes.
    long long keptBytes() const { return keptBytes_; }
    static constexpr long long KeptBytes = 32LL << 20;

private:
    std::map<std::string, Painter, std::less<>> painters_;
    mutable std::map<std::pair<std::string, std::pair<int, int>>, QPixmap> kept_;
    mutable long long keptBytes_ = 0;
};

}  // namespace ui::qt
