// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSizeF>
#include <QString>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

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

// $XDG_CACHE_HOME/vantorel/ (~/.cache when unset); empty when neither names a folder.
QString cacheFolder()
{
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the desktop's folder conventions say.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        folder = home + QStringLiteral("/.cache");
    }
    return folder + QStringLiteral("/vantorel/");
}

bool storable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The drawn file: a header, then each picture's rows of 32-bit pixels, unpadded.
//   magic[8], build (u32 length, bytes), count (u32),
//   per picture: key (u32 length, bytes), width, height (i32), ratio (f64), format (u32), offset (u64)
// In this machine's byte order: the build key already ties it to this executable.
constexpr char Magic[8] = {'V', 'N', 'T', 'D', 'R', 'W', 'N', '1'};
constexpr size_t MaxKeyBytes = 1024;

// Reads values off a buffer; once anything is missing, everything after is too.
struct Reader {
    const unsigned char* at;
    size_t left;
    bool ok = true;
    template <class T>
    T take()
    {
        T value{};
        if (!ok || left < sizeof value) {
            ok = false;
            return value;
        }
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        left -= sizeof value;
        return value;
    }
    std::string text(size_t bound)
    {
        const auto n = take<uint32_t>();
        if (!ok || n > bound || n > left) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n;
        left -= n;
        return s;
    }
};

template <class T>
void put(QByteArray& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(QByteArray& out, const std::string& text)
{
    put(out, static_cast<uint32_t>(text.size()));
    out.append(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<DrawnPixels> parse(const unsigned char* bytes, size_t size, const std::string& build)
{
    Reader in{bytes, size};
    char magic[sizeof Magic];
    for (char& c : magic)
        c = in.take<char>();
    if (!in.ok || std::memcmp(magic, Magic, sizeof Magic) != 0 || in.text(MaxKeyBytes) != build || !in.ok)
        return {};
    const auto count = in.take<uint32_t>();
    if (!in.ok || count > drawn_file::MaxPictures)
        return {};
    std::vector<DrawnPixels> pictures;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = in.text(MaxKeyBytes);
        const auto width = in.take<int32_t>();
        const auto height = in.take<int32_t>();
        const auto ratio = in.take<double>();
        const auto format = static_cast<QImage::Format>(in.take<uint32_t>());
        const auto offset = in.take<uint64_t>();
        if (!in.ok || key.empty() || width <= 0 || height <= 0 || width > PictureRegistry::MaxPixels ||
            height > PictureRegistry::MaxPixels || ratio != sane(ratio) || !storable(format))
            return {};
        const uint64_t rowBytes = uint64_t(width) * 4;
        const uint64_t imageBytes = rowBytes * uint64_t(height);
        if (offset > size || imageBytes > size - offset)
            return {};
        QImage image(width, height, format);
        if (image.isNull())
            return {};
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), bytes + offset + uint64_t(y) * rowBytes, rowBytes);
        pictures.push_back({{std::move(key), QSize(width, height), ratio}, std::move(image)});
    }
    return pictures;
}

// The executable's GNU build id, from its note in memory: the first object listed is the executable.
int readBuildId(dl_phdr_info* info, size_t, void* data)
{
    auto* id = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE)
            continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        size_t left = header.p_memsz;
        while (left >= sizeof(ElfW(Nhdr))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const size_t name = (size_t(note.n_namesz) + 3) & ~size_t(3);
            const size_t desc = (size_t(note.n_descsz) + 3) & ~size_t(3);
            left -= sizeof note;
            if (name > left || desc > left - name)
                break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(at + sizeof note, "GNU", 4) == 0 &&
                note.n_descsz > 0) {
                static constexpr char Hex[] = "0123456789abcdef";
                const unsigned char* bits = at + sizeof note + name;
                for (size_t b = 0; b < note.n_descsz; ++b) {
                    id->push_back(Hex[bits[b] >> 4]);
                    id->push_back(Hex[bits[b] & 15]);
                }
                return 1;
            }
            at += sizeof note + name + desc;
            left -= name + desc;
        }
    }
    return 1;
}

}  // namespace

namespace drawn_file {

QString fileFor(const char* version)
{
    const QString folder = cacheFolder();
    return folder.isEmpty() ? folder : folder + QStringLiteral("drawn-") + QString::fromLatin1(version);
}

std::string buildKey(const char* version)
{
    std::string id;
    dl_iterate_phdr(readBuildId, &id);
    if (id.empty()) {
        // Linked without a build id: a rebuilt executable has another size or time.
        struct stat exe {};
        if (::stat("/proc/self/exe", &exe) == 0)
            id = std::to_string(exe.st_size) + '-' + std::to_string(exe.st_mtim.tv_sec) + '.' +
                 std::to_string(exe.st_mtim.tv_nsec);
    }
    return std::string(version) + '/' + id;
}

std::string builtKey(const char* version)
{
    // Drawn by the build of this very executable: the version alone tells the format apart.
    return std::string(version) + "/built";
}

std::vector<DrawnPixels> read(const QString& file, const std::string& build)
{
    if (file.isEmpty())
        return {};
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<unsigned char> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= MaxBytes) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return parse(bytes.data(), bytes.size(), build);
}

std::vector<DrawnPixels> fromBytes(const QByteArray& bytes, const std::string& build)
{
    return parse(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), build);
}

bool write(const QString& file, const std::string& build, const std::vector<DrawnPixels>& pictures)
{
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    std::vector<const DrawnPixels*> taken;
    long long pixelBytes = 0;
    for (const DrawnPixels& p : pictures) {
        const long long bytes = 4LL * p.image.width() * p.image.height();
        if (taken.size() < MaxPictures && !p.image.isNull() && storable(p.image.format()) &&
            p.image.size() == p.picture.pixels && !p.picture.key.empty() && p.picture.key.size() <= MaxKeyBytes &&
            pixelBytes + bytes <= MaxBytes / 2) {
            taken.push_back(&p);
            pixelBytes += bytes;
        }
    }
    QByteArray head;
    head.append(Magic, sizeof Magic);
    putText(head, build);
    put(head, static_cast<uint32_t>(taken.size()));
    size_t headBytes = size_t(head.size());
    for (const DrawnPixels* p : taken)
        headBytes += 4 + p->picture.key.size() + 4 + 4 + 8 + 4 + 8;
    uint64_t offset = headBytes;
    for (const DrawnPixels* p : taken) {
        putText(head, p->picture.key);
        put(head, int32_t(p->picture.pixels.width()));
        put(head, int32_t(p->picture.pixels.height()));
        put(head, double(p->picture.ratio));
        put(head, uint32_t(p->image.format()));
        put(head, offset);
        offset += 4ULL * uint64_t(p->image.width()) * uint64_t(p->image.height());
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(head);
    for (const DrawnPixels* p : taken)
        for (int y = 0; y < p->image.height(); ++y)
            out.write(reinterpret_cast<const char*>(p->image.constScanLine(y)), 4LL * p->image.width());
    return out.commit();
}

}  // namespace drawn_file

void PictureRegistry::registerPicture(const std::string& name, Painter painter, std::string words)
{
    if (words.empty())
        words_.erase(name);
    else
        words_[name] = std::move(words);
    // A picture drawn another way is drawn afresh.
    std::erase_if(served_, [&name](const auto& served) { return served.first.first == name; });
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
    if (QPixmap served = takeServed(wanted, true); !served.isNull())
        return served;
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
    if (!takeServed(picture, false).isNull())
        return true;
    return !draw(picture, it->second, false).isNull();
}

void PictureRegistry::serve(std::vector<DrawnPixels> pictures) const
{
    for (DrawnPixels& p : pictures)
        if (!p.image.isNull() && p.image.size() == p.picture.pixels && p.picture.ratio == sane(p.picture.ratio) &&
            storable(p.image.format()) && !isKept(p.picture))
            served_.emplace(keyOf(p.picture), std::move(p.image));
}

bool PictureRegistry::wasServed(const DrawnPicture& picture) const
{
    const auto found = kept_.find(keyOf(picture));
    return found != kept_.end() && found->second.served;
}

std::vector<DrawnPixels> PictureRegistry::pixelsOf(const std::vector<DrawnPicture>& pictures) const
{
    std::vector<DrawnPixels> pixels;
    for (const DrawnPicture& p : pictures) {
        const auto found = kept_.find(keyOf(p));
        if (found == kept_.end() || found->second.pixmap.isNull())
            continue;
        QImage image = found->second.pixmap.toImage();
        if (!storable(image.format()))
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        pixels.push_back({p, std::move(image)});
    }
    return pixels;
}

QPixmap PictureRegistry::takeServed(const DrawnPicture& picture, bool asked) const
{
    const auto found = served_.find(keyOf(picture));
    if (found == served_.end())
        return {};
    QPixmap served = QPixmap::fromImage(std::move(found->second));
    served_.erase(found);
    if (served.isNull())
        return {};
    served.setDevicePixelRatio(picture.ratio);
    return keep(picture, std::move(served), asked, true);
}

QPixmap PictureRegistry::draw(const DrawnPicture& picture, const Painter& painter, bool asked) const
{
    QPixmap drawn = painter(picture.pixels);
    if (!drawn.isNull())
        drawn.setDevicePixelRatio(picture.ratio);
    return keep(picture, std::move(drawn), asked, false);
}

QPixmap PictureRegistry::keep(const DrawnPicture& picture, QPixmap drawn, bool asked, bool served) const
{
    const long long bytes = bytesOf(drawn);
    // Windows resized through many sizes would keep each: past the bound, start again.
    if (keptBytes_ + bytes > KeptBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    if (bytes <= KeptBytes) {
        kept_.insert_or_assign(keyOf(picture), Kept{drawn, asked, served});
        keptBytes_ += bytes;
    }
    return drawn;
}

Predrawing::Predrawing(const PictureRegistry& pictures, QString file, QString drawnFile, std::string build,
                       QString builtList)
    : registry_(pictures),
      file_(std::move(file)),
      drawnFile_(std::move(drawnFile)),
      builtList_(std::move(builtList)),
      build_(std::move(build))
{
    if (!drawnFile_.isEmpty()) {
        // Read now, before the first window asks for its pictures.
        std::vector<DrawnPixels> drawn = drawn_file::read(drawnFile_, build_);
        for (const DrawnPixels& p : drawn)
            drawnListed_.push_back(p.picture);
        registry_.serve(std::move(drawn));
        drawnToWrite_ = true;
    }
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
    if (listed_ == ShownBefore{} && !builtList_.isEmpty()) {
        // The build's list is of 1x pictures, whose pixels are the controls' logical sizes: on
        // each screen they are drawn at its pixels, as pixmap() would ask for them.
        ShownBefore built = read(builtList_);
        for (const DrawnPicture& p : built.pictures)
            for (const qreal ratio : p.ratio == 1 ? ratios : std::vector<qreal>{p.ratio}) {
                DrawnPicture scaled{p.key, (QSizeF(p.pixels) * ratio).toSize(), ratio};
                if (listed_.pictures.size() < MaxPictures && !scaled.pixels.isEmpty() &&
                    scaled.pixels.width() <= PictureRegistry::MaxPixels &&
                    scaled.pixels.height() <= PictureRegistry::MaxPixels &&
                    std::find(listed_.pictures.begin(), listed_.pictures.end(), scaled) == listed_.pictures.end())
                    listed_.pictures.push_back(std::move(scaled));
            }
        listed_.fonts = std::move(built.fonts);
    }
    for (const DrawnPicture& p : listed_.pictures)
        if (std::find(ratios.begin(), ratios.end(), p.ratio) != ratios.end())
            pictures_.push_back(p);
    fonts_ = listed_.fonts;
}

QString Predrawing::fileFor(const char* version)
{
    const QString folder = cacheFolder();
    return folder.isEmpty() ? folder : folder + QStringLiteral("shown-") + QString::fromLatin1(version);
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
    // What the first window shows is what its frame shows.
    if (drawnToWrite_) {
        const std::vector<DrawnPicture>& asked = registry_.asked();
        firstShown_.assign(asked.begin(), asked.begin() + std::ptrdiff_t(std::min(asked.size(), drawn_file::MaxPictures)));
    }
    // The list is read in the first turn: a window's paint starts this, and its frame goes out
    // only as the paint ends.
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
    if (!read_) {
        readList();
        done = true;
    } else if (drawnToWrite_) {
        writeDrawn();
        drawnToWrite_ = false;
        done = true;
    }
    while (!done && nextPicture_ < pictures_.size())
        if (registry_.predraw(pictures_[nextPicture_++])) {
            ++drawn_;
            done = true;
        }
    while (!done && nextFont_ < fonts_.size()) {
        QFont font;
        if (font.fromString(fonts_[nextFont_++])) {
            // The engine for the font and for Latin script, as a caption's first measure loads
            // them; and the shaping and the glyphs of the letters and figures the windows
            // show, as their first paint draws them: the glyphs are kept by the font's engine,
            // for whatever they are drawn on.
            static const QString letters = QStringLiteral(
                "0123456789 .,:;-+*/=%()[]<>$&#'\"?! ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
            const QFontMetrics metrics(font);
            const QSize size(std::clamp(metrics.horizontalAdvance(letters), 1, 4096), std::clamp(metrics.height(), 1, 512));
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setFont(font);
            painter.drawText(QPointF(0, metrics.ascent()), letters);
            painter.end();
            ++loaded_;
            done = true;
        }
    }
    if (!done && nextWork_ < work_.size())
        work_[nextWork_++]();
    if (finished())
        turn_.stop();
}

void Predrawing::then(std::function<void()> work)
{
    if (!work)
        return;
    work_.push_back(std::move(work));
    if (started_ && !turn_.isActive())
        turn_.start();
}

void Predrawing::writeDrawn()
{
    // The file already holds what the first window showed, as it was drawn by this build.
    const bool same = firstShown_ == drawnListed_ &&
                      std::all_of(firstShown_.begin(), firstShown_.end(),
                                  [this](const DrawnPicture& p) { return registry_.wasServed(p); });
    if (!same && !firstShown_.empty())
        drawn_file::write(drawnFile_, build_, registry_.pixelsOf(firstShown_));
}

}  // namespace ui::qt
