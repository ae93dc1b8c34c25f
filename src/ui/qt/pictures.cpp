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

PicturePredrawing::PicturePredrawing(const PictureRegistry& pictures, QString file)
    : pictures_(pictures), file_(std::move(file))
{
    listed_ = read(file_);
    // Drawn for the screens there are now: a list from another screen's scale waits for it.
    std::vector<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens())
        ratios.push_back(sane(screen->devicePixelRatio()));
    for (const DrawnPicture& p : listed_)
        if (std::find(ratios.begin(), ratios.end(), p.ratio) != ratios.end())
            wanted_.push_back(p);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, [this] { step(); });
    if (!wanted_.empty())
        qApp->installEventFilter(this);
}

PicturePredrawing::~PicturePredrawing()
{
    if (!file_.isEmpty() && !pictures_.asked().empty()) {
        const std::vector<DrawnPicture> next = merged(pictures_.asked(), listed_);
        if (next != listed_)
            write(file_, next);
    }
}

QString PicturePredrawing::fileFor(const char* version)
{
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    // The base directory specification: a relative path is to be ignored.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        folder = home + QStringLiteral("/.cache");
    }
    return folder + QStringLiteral("/vantorel/pictures-") + QString::fromLatin1(version);
}

std::vector<DrawnPicture> PicturePredrawing::read(const QString& file)
{
    std::vector<DrawnPicture> list;
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream text(&in);
    QString line;
    while (list.size() < MaxListed && text.readLineInto(&line)) {
        // A key, its width and height in device pixels, its ratio, tab-separated.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4)
            continue;
        bool w = false, h = false, r = false;
        DrawnPicture p{fields[0].toStdString(), QSize(fields[1].toInt(&w), fields[2].toInt(&h)), fields[3].toDouble(&r)};
        if (!w || !h || !r || p.key.empty() || p.pixels.isEmpty() || p.pixels.width() > PictureRegistry::MaxPixels ||
            p.pixels.height() > PictureRegistry::MaxPixels || p.ratio != sane(p.ratio))
            continue;
        list.push_back(std::move(p));
    }
    return list;
}

bool PicturePredrawing::write(const QString& file, const std::vector<DrawnPicture>& pictures)
{
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream text(&out);
    for (const DrawnPicture& p : pictures)
        if (p.key.find_first_of("\t\n\r") == std::string::npos)
            text << QString::fromStdString(p.key) << '\t' << p.pixels.width() << '\t' << p.pixels.height() << '\t'
                 << QString::number(p.ratio, 'g', 17) << '\n';
    text.flush();
    return out.commit();
}

std::vector<DrawnPicture> PicturePredrawing::merged(const std::vector<DrawnPicture>& shown,
                                                    const std::vector<DrawnPicture>& before)
{
    std::vector<DrawnPicture> list;
    for (const auto* from : {&shown, &before})
        for (const DrawnPicture& p : *from)
            if (list.size() < MaxListed && std::find(list.begin(), list.end(), p) == list.end())
                list.push_back(p);
    return list;
}

void PicturePredrawing::start()
{
    if (started_)
        return;
    started_ = true;
    qApp->removeEventFilter(this);
    if (!finished())
        turn_.start();
}

bool PicturePredrawing::eventFilter(QObject* watched, QEvent* event)
{
    // A window's paint: its frame is sent to the display as the paint ends, before a timer
    // of no delay fires.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        start();
    return false;
}

void PicturePredrawing::step()
{
    // One picture a turn; those a window drew meanwhile are skipped.
    while (!finished()) {
        const DrawnPicture& p = wanted_[next_++];
        if (pictures_.predraw(p)) {
            ++drawn_;
            break;
        }
    }
    if (finished())
        turn_.stop();
}

}  // namespace ui::qt
