// The pictures the windows name by key: Qt resources (":/...") or pictures drawn in code.
#pragma once

#include <QPixmap>
#include <QSize>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace ui::qt {

class PictureRegistry {
public:
    // Draws the picture at the given size in device pixels.
    using Painter = std::function<QPixmap(QSize)>;

    // `words`: the text the picture shows, which the name of a control showing it must hold.
    void registerPicture(const std::string& name, Painter painter, std::string words = {});
    bool contains(const std::string& key) const;
    const std::string& words(const std::string& key) const;
    // The picture for a control of `size` logical pixels on a screen of the given device pixel
    // ratio: drawn at size x ratio device pixels and carrying that ratio, so that it is as sharp
    // on a 2x screen as on a 1x one and takes the same room. An empty pixmap for an empty or
    // unknown key, or a resource that does not load.
    // A drawn picture is drawn once per size and kept: a window opened again, or the
    // calculator's hundred keys, take it as it was drawn.
    QPixmap pixmap(const std::string& key, QSize size, qreal ratio = 1.0) const;

    // What the kept pictures take, in bytes; never much more than KeptBytes.
    long long keptBytes() const { return keptBytes_; }
    static constexpr long long KeptBytes = 32LL << 20;
    // The largest device pixel ratio taken as a screen's, and the most device pixels drawn each way.
    static constexpr qreal MaxRatio = 8;
    static constexpr int MaxPixels = 16384;

private:
    std::map<std::string, Painter, std::less<>> painters_;
    std::map<std::string, std::string, std::less<>> words_;
    // Under the key, the size in device pixels and the ratio.
    mutable std::map<std::pair<std::string, std::tuple<int, int, qreal>>, QPixmap> kept_;
    mutable long long keptBytes_ = 0;
};

}  // namespace ui::qt
