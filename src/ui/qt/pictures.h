// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the windows name by key: Qt resources (":/...") or pictures drawn in code.
#pragma once

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ui::qt {

// A drawn picture: its key, its size in device pixels and the device pixel ratio it carries.
struct DrawnPicture {
    std::string key;
    QSize pixels;
    qreal ratio = 1;
    bool operator==(const DrawnPicture&) const = default;
};

// A drawn picture's pixels, as kept on disk between runs.
struct DrawnPixels {
    DrawnPicture picture;
    QImage image;  // RGB32 or premultiplied ARGB32, picture.pixels in size
};

// The pictures as drawn, kept in one file from run to run: drawing them loads fonts, which a
// start or a window's first frame cannot afford; reading one is one read. The file is keyed by
// the build (a rebuilt program may draw otherwise) and the fonts the pictures are drawn with,
// and trusted in nothing: a file that does not hold up is passed over, and the pictures drawn.
namespace drawn_file {
// $XDG_CACHE_HOME/vantorel/drawn-<version> (~/.cache when unset); empty when neither names a folder.
QString fileFor(const char* version);
// The version and this executable's build: its GNU build id, or else its size and time.
std::string buildKey(const char* version);
// Nothing when the file is missing, damaged or of another key.
std::vector<DrawnPixels> read(const QString& file, const std::string& build);
// As read() does, from the file's bytes (a resource compiled in).
std::vector<DrawnPixels> fromBytes(const QByteArray& bytes, const std::string& build);
// The key of the pictures the build drew (vantorel_builder) and compiled into this executable.
std::string builtKey(const char* version);
// Atomically: a reader sees the old file or the new one.
bool write(const QString& file, const std::string& build, const std::vector<DrawnPixels>& pictures);
constexpr size_t MaxPictures = 1024;
constexpr long long MaxBytes = 64LL << 20;
}  // namespace drawn_file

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

    bool isKept(const DrawnPicture& picture) const;

    // Pictures drawn by an earlier run of this build: pixmap() takes them as it would draw them.
    // A picture registered afresh is drawn afresh.
    void serve(std::vector<DrawnPixels> pictures) const;
    // The same from a drawn file, of which only the list is read now: a picture's pixels are
    // read when it is first asked for. The file stays open, so that one written meanwhile does
    // not change what is read; pixels that cannot be read then are drawn. The pictures listed.
    std::vector<DrawnPicture> serveFile(const QString& file, const std::string& build) const;
    // The same from a drawn file's bytes that outlive the registry (a resource compiled in).
    std::vector<DrawnPicture> serveBytes(const uchar* bytes, size_t size, const std::string& build) const;
    // Taken from what serve() gave, not drawn, in this run.
    bool wasServed(const DrawnPicture& picture) const;
    // The pictures' pixels, in the order given, kept or still to be served; those neither are
    // left out.
    std::vector<DrawnPixels> pixelsOf(const std::vector<DrawnPicture>& pictures) const;
    // The drawn pictures pixmap() was asked for, in the order first asked (a bounded number).
    const std::vector<DrawnPicture>& asked() const { return asked_; }
    // The pictures drawn by their painters in this run, not served, in the order drawn (a
    // bounded number).
    const std::vector<DrawnPicture>& drawnHere() const { return drawnHere_; }

    // What the kept pictures take, in bytes; never much more than KeptBytes.
    long long keptBytes() const { return keptBytes_; }
    static constexpr long long KeptBytes = 32LL << 20;
    // The largest device pixel ratio taken as a screen's, and the most device pixels drawn each way.
    static constexpr qreal MaxRatio = 8;
    static constexpr int MaxPixels = 16384;

private:
    QPixmap draw(const DrawnPicture& picture, const Painter& painter) const;
    QPixmap keep(const DrawnPicture& picture, QPixmap drawn, bool served) const;
    QPixmap takeServed(const DrawnPicture& picture) const;
    std::map<std::string, Painter, std::less<>> painters_;
    std::map<std::string, std::string, std::less<>> words_;
    // Under the key, the size in device pixels and the ratio.
    struct Kept {
        QPixmap pixmap;
        bool served = false;  // from an earlier run's file
    };
    mutable std::map<std::pair<std::string, std::tuple<int, int, qreal>>, Kept> kept_;
    mutable long long keptBytes_ = 0;
    mutable std::vector<DrawnPicture> asked_;
    mutable std::vector<DrawnPicture> drawnHere_;
    // A picture to serve: its pixels, or where they lie (in memory or in an open file).
    struct Served {
        QImage image;
        const uchar* bytes = nullptr;
        std::shared_ptr<QFile> file;
        uint64_t offset = 0;
        QImage::Format format = QImage::Format_Invalid;
    };
    QImage pixelsOf(const DrawnPicture& picture, const Served& served) const;
    mutable std::map<std::pair<std::string, std::tuple<int, int, qreal>>, Served> served_;
};

// The pictures this run drew, kept for the next runs in a drawn file: what the file holds is
// served at once, and when this goes, the file is written again if this run drew any picture
// it did not hold (those first, then those it held, to its bound). Nothing is drawn ahead of
// need: a window's first frame draws what it shows, or takes it from the file.
class DrawnCache {
public:
    // `file`: empty to keep nothing. `key`: the build's and the fonts'; a file of another is
    // passed over, and written anew.
    DrawnCache(const PictureRegistry& pictures, QString file, std::string key);
    ~DrawnCache();
    DrawnCache(const DrawnCache&) = delete;
    DrawnCache& operator=(const DrawnCache&) = delete;

private:
    const PictureRegistry& registry_;
    QString file_;
    std::string key_;
    std::vector<DrawnPicture> held_;  // what the file held
};

}  // namespace ui::qt
