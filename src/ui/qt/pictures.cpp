#include "ui/qt/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QSizeF>
#include <QString>
#include <QTextStream>
#include <QWidget>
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

// No screen reports a ratio of nothing or of more than a few.
qreal sane(qreal ratio)
{
    return !std::isfinite(ratio) || ratio <= 0 || ratio > PictureRegistry::MaxRatio ? 1 : ratio;
}

auto keyOf(const DrawnPicture& p)
{
    return std::make_pair(p.key, std::make_tuple(p.pixels.width(), p.pixels.height(), p.ratio));
}

constexpr size_t MaxAsked = 1024;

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
            keptBytes_ -= bytesOf(it->second.pixmap);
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
    ratio = sane(ratio);
    // Rounded as Qt rounds a widget's size to device pixels, so that the picture fills the
    // widget pixel for pixel.
    const QSize pixels = (QSizeF(size) * ratio).toSize().boundedTo(QSize(MaxPixels, MaxPixels));
    if (pixels.isEmpty())
        return {};
    DrawnPicture wanted{key, pixels, ratio};
    if (auto found = kept_.find(keyOf(wanted)); found != kept_.end()) {
        if (!found->second.asked && asked_.size() < MaxAsked)
            asked_.push_back(std::move(wanted));
        found->second.asked = true;
        return found->second.pixmap;
    }
    if (asked_.size() < MaxAsked)
        asked_.push_back(wanted);
    return draw(wanted, it->second, true);
}

bool PictureRegistry::isKept(const DrawnPicture& picture) const
{
    return kept_.count(keyOf(picture)) != 0;
}

bool PictureRegistry::predraw(const DrawnPicture& picture) const
{
    auto it = painters_.find(picture.key);
    if (it == painters_.end() || picture.pixels.isEmpty() || picture.ratio != sane(picture.ratio) ||
        picture.pixels.width() > MaxPixels || picture.pixels.height() > MaxPixels || isKept(picture))
        return false;
    return !draw(picture, it->second, false).isNull();
}

QPixmap PictureRegistry::draw(const DrawnPicture& picture, const Painter& painter, bool asked) const
{
    QPixmap drawn = painter(picture.pixels);
    if (!drawn.isNull())
        drawn.setDevicePixelRatio(picture.ratio);
    const long long bytes = bytesOf(drawn);
    // Windows resized through many sizes would keep each: past the bound, start again.
    if (keptBytes_ + bytes > KeptBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    if (bytes <= KeptBytes) {
        kept_.insert_or_assign(keyOf(picture), Kept{drawn, asked});
        keptBytes_ += bytes;
    }
    return drawn;
}

Predrawing::Predrawing(const PictureRegistry& pictures, QString file)
    : registry_(pictures), file_(std::move(file))
{
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, [this] { step(); });
    // It waits for the first frame, and hears each font a control takes, for the next run.
    qApp->installEventFilter(this);
}

Predrawing::~Predrawing()
{
    if (file_.isEmpty() || (registry_.asked().empty() && fontsShown_.empty()))
        return;
    readList();
    const ShownBefore next = merged({registry_.asked(), fontsShown_}, listed_);
    if (next != listed_)
        write(file_, next);
}

void Predrawing::readList()
{
    if (read_)
        return;
    read_ = true;
    listed_ = read(file_);
    // Drawn for the screens there are now: a list from another screen's scale waits for it.
    std::vector<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens())
        ratios.push_back(sane(screen->devicePixelRatio()));
    for (const DrawnPicture& p : listed_.pictures)
        if (std::find(ratios.begin(), ratios.end(), p.ratio) != ratios.end())
            pictures_.push_back(p);
    fonts_ = listed_.fonts;
}

QString Predrawing::fileFor(const char* version)
{
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    // The base directory specification: a relative path is to be ignored.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        folder = home + QStringLiteral("/.cache");
    }
    return folder + QStringLiteral("/vantorel/shown-") + QString::fromLatin1(version);
}

ShownBefore Predrawing::read(const QString& file)
{
    ShownBefore shown;
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly | QIODevice::Text))
        return shown;
    QTextStream text(&in);
    QString line;
    while (text.readLineInto(&line)) {
        // A picture: its key, its width and height in device pixels, its ratio; a font: "font"
        // and its description; tab-separated.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 2 && fields[0] == QLatin1String("font")) {
            QFont font;
            if (shown.fonts.size() < MaxFonts && font.fromString(fields[1]))
                shown.fonts.push_back(fields[1]);
            continue;
        }
        if (fields.size() != 4 || shown.pictures.size() >= MaxPictures)
            continue;
        bool w = false, h = false, r = false;
        DrawnPicture p{fields[0].toStdString(), QSize(fields[1].toInt(&w), fields[2].toInt(&h)), fields[3].toDouble(&r)};
        if (!w || !h || !r || p.key.empty() || p.pixels.isEmpty() || p.pixels.width() > PictureRegistry::MaxPixels ||
            p.pixels.height() > PictureRegistry::MaxPixels || p.ratio != sane(p.ratio))
            continue;
        shown.pictures.push_back(std::move(p));
    }
    return shown;
}

bool Predrawing::write(const QString& file, const ShownBefore& shown)
{
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream text(&out);
    const auto oneLine = [](QStringView s) { return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')); };
    for (const DrawnPicture& p : shown.pictures) {
        const QString key = QString::fromStdString(p.key);
        if (oneLine(key) && !key.contains(QLatin1Char('\t')))
            text << key << '\t' << p.pixels.width() << '\t' << p.pixels.height() << '\t'
                 << QString::number(p.ratio, 'g', 17) << '\n';
    }
    for (const QString& font : shown.fonts)
        if (oneLine(font))
            text << "font\t" << font << '\n';
    text.flush();
    return out.commit();
}

ShownBefore Predrawing::merged(const ShownBefore& now, const ShownBefore& before)
{
    ShownBefore list;
    const auto add = [](auto& to, const auto& from, size_t bound) {
        for (const auto& item : from)
            if (to.size() < bound && std::find(to.begin(), to.end(), item) == to.end())
                to.push_back(item);
    };
    add(list.pictures, now.pictures, MaxPictures);
    add(list.pictures, before.pictures, MaxPictures);
    add(list.fonts, now.fonts, MaxFonts);
    add(list.fonts, before.fonts, MaxFonts);
    return list;
}

void Predrawing::start()
{
    if (started_)
        return;
    started_ = true;
    // Read only now: the start-up has no time for it.
    readList();
    if (!finished())
        turn_.start();
}

bool Predrawing::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange && watched->isWidgetType() && fontsShown_.size() < MaxFonts) {
        const QFont& font = static_cast<QWidget*>(watched)->font();
        if (!fontsSeen_.contains(font)) {
            fontsSeen_.insert(font, true);
            fontsShown_.push_back(font.toString());
        }
    } else if (type == QEvent::Paint && !started_ && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
        // A window's paint: its frame is sent to the display as the paint ends, before a
        // timer of no delay fires.
        start();
    }
    return false;
}

void Predrawing::step()
{
    // One picture or font a turn; those a window drew or loaded meanwhile are passed over.
    bool done = false;
    while (!done && nextPicture_ < pictures_.size())
        if (registry_.predraw(pictures_[nextPicture_++])) {
            ++drawn_;
            done = true;
        }
    while (!done && nextFont_ < fonts_.size()) {
        QFont font;
        if (font.fromString(fonts_[nextFont_++])) {
            // The engine for the font and for Latin script, as a caption's first measure loads them.
            const QFontMetrics metrics(font);
            (void)metrics.height();
            (void)metrics.horizontalAdvance(QStringLiteral("0"));
            ++loaded_;
            done = true;
        }
    }
    if (finished())
        turn_.stop();
}

}  // namespace ui::qt
