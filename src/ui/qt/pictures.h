// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the windows name by key: Qt resources (":/...") or pictures drawn in code.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>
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

// The first window's pictures as drawn, kept in one file for the next start: drawing them
// loads fonts, which a start cannot afford; reading them is one read. The file is keyed by the
// build (a rebuilt program may draw otherwise) and trusted in nothing: a file that does not
// hold up is passed over, and the pictures drawn.
namespace drawn_file {
// $XDG_CACHE_HOME/vantorel/drawn-<version> (~/.cache when unset); empty when neither names a folder.
QString fileFor(const char* version);
// The version and this executable's build: its GNU build id, or else its size and time.
std::string buildKey(const char* version);
// Nothing when the file is missing, damaged or of another build.
std::vector<DrawnPixels> read(const QString& file, const std::string& build);
// As read() does, from the file's bytes (a resource compiled in).
std::vector<DrawnPixels> fromBytes(const QByteArray& bytes, const std::string& build);
// The key of the pictures the build drew (vantorel-drawn) and compiled into this executable.
std::string builtKey(const char* version);
// Atomically: a reader sees the old file or the new one.
bool write(const QString& file, const std::string& build, const std::vector<DrawnPixels>& pictures);
constexpr size_t MaxPictures = 64;
constexpr long long MaxBytes = 16LL << 20;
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

    // Draws and keeps a picture ahead of need, as pixmap() would draw it for a control of that
    // many device pixels on that screen; false when it was kept already or cannot be drawn.
    bool predraw(const DrawnPicture& picture) const;
    bool isKept(const DrawnPicture& picture) const;

    // Pictures drawn by an earlier run of this build: pixmap() and predraw() take them as they
    // would draw them. A picture registered afresh is drawn afresh.
    void serve(std::vector<DrawnPixels> pictures) const;
    // Taken from what serve() gave, not drawn, in this run.
    bool wasServed(const DrawnPicture& picture) const;
    // The kept pictures' pixels, in the order given; those not kept are left out.
    std::vector<DrawnPixels> pixelsOf(const std::vector<DrawnPicture>& pictures) const;
    // The drawn pictures pixmap() was asked for, in the order first asked (a bounded number).
    const std::vector<DrawnPicture>& asked() const { return asked_; }

    // What the kept pictures take, in bytes; never much more than KeptBytes.
    long long keptBytes() const { return keptBytes_; }
    static constexpr long long KeptBytes = 32LL << 20;
    // The largest device pixel ratio taken as a screen's, and the most device pixels drawn each way.
    static constexpr qreal MaxRatio = 8;
    static constexpr int MaxPixels = 16384;

private:
    QPixmap draw(const DrawnPicture& picture, const Painter& painter, bool asked) const;
    QPixmap keep(const DrawnPicture& picture, QPixmap drawn, bool asked, bool served) const;
    QPixmap takeServed(const DrawnPicture& picture, bool asked) const;
    std::map<std::string, Painter, std::less<>> painters_;
    std::map<std::string, std::string, std::less<>> words_;
    // Under the key, the size in device pixels and the ratio.
    struct Kept {
        QPixmap pixmap;
        bool asked = false;  // drawn ahead and not shown yet, while false
        bool served = false;  // from an earlier run's file
    };
    mutable std::map<std::pair<std::string, std::tuple<int, int, qreal>>, Kept> kept_;
    mutable long long keptBytes_ = 0;
    mutable std::vector<DrawnPicture> asked_;
    mutable std::map<std::pair<std::string, std::tuple<int, int, qreal>>, QImage> served_;
};

// What the last runs showed: the drawn pictures, and the fonts of the controls
// (QFont::toString()).
struct ShownBefore {
    std::vector<DrawnPicture> pictures;
    std::vector<QString> fonts;
    bool operator==(const ShownBefore&) const = default;
};

// Draws what the last runs showed ahead of need: once the first window has been drawn, one
// picture or font a turn of the event loop while it has nothing else to do, so that an input
// waits for one at most, and a window opened later finds its pictures drawn and its fonts
// loaded. The list is kept in the cache folder, by version (a new version draws other
// pictures), and written when this goes, with what this run showed first.
class Predrawing : public QObject {
public:
    // `file`: empty to keep no list. `drawnFile`: where the first window's pictures are kept as
    // drawn (drawn_file), for `build`; empty to keep none. Those there are served at once, and
    // after the first frame the file is written again when the first window showed others.
    // `builtList`: the list taken while `file` holds none, as in a first run: what the windows
    // show on a 1x screen, as the build listed it; its pictures are drawn for the screens there are.
    Predrawing(const PictureRegistry& pictures, QString file, QString drawnFile = {}, std::string build = {},
               QString builtList = {});
    ~Predrawing() override;
    // $XDG_CACHE_HOME/vantorel/shown-<version> (~/.cache when unset); empty when neither names a folder.
    static QString fileFor(const char* version);

    static ShownBefore read(const QString& file);
    static bool write(const QString& file, const ShownBefore& shown);
    // What to keep for the next run: what this run showed, then what the last runs showed
    // and this one did not, to a bound.
    static ShownBefore merged(const ShownBefore& now, const ShownBefore& before);
    static constexpr size_t MaxPictures = 256;
    static constexpr size_t MaxFonts = 64;

    // What this run showed so far: the drawn pictures asked for and the controls' fonts.
    ShownBefore shown() const { return {registry_.asked(), fontsShown_}; }

    // Work that readies a window ahead of need, done the same way: one a turn, after the
    // pictures and fonts.
    void then(std::function<void()> work);

    // Starts drawing now rather than after the first window's frame.
    void start();
    // Started, and everything listed drawn or loaded.
    bool finished() const
    {
        return started_ && read_ && !drawnToWrite_ && nextPicture_ >= pictures_.size() && nextFont_ >= fonts_.size() &&
               nextWork_ >= work_.size();
    }
    // Pictures drawn and fonts loaded ahead so far.
    int drawn() const { return drawn_; }
    int loaded() const { return loaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();
    void readList();
    const PictureRegistry& registry_;
    void writeDrawn();
    QString file_;
    QString drawnFile_;
    QString builtList_;
    std::string build_;
    std::vector<DrawnPicture> drawnListed_;  // what the drawn file held
    std::vector<DrawnPicture> firstShown_;   // what the first frame showed
    bool drawnToWrite_ = false;
    ShownBefore listed_;                  // as read
    std::vector<DrawnPicture> pictures_;  // of those, the ones for the screens there are
    std::vector<QString> fonts_;
    std::vector<std::function<void()>> work_;
    size_t nextPicture_ = 0, nextFont_ = 0, nextWork_ = 0;
    int drawn_ = 0, loaded_ = 0;
    bool started_ = false, read_ = false;
    QTimer turn_;
    // The controls' fonts this run, as they are set.
    QHash<QFont, bool> fontsSeen_;
    std::vector<QString> fontsShown_;
};

}  // namespace ui::qt
