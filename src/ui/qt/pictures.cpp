// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QSizeF>
#include <QString>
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

// A picture the file lists: where its rows lie, and how.
struct Listed {
    DrawnPicture picture;
    uint64_t offset = 0;
    QImage::Format format = QImage::Format_Invalid;
};

// The file's list, from its first `size` bytes; `fileSize`, the whole file's, bounds where
// pixels may lie. Nothing when any of it does not hold up.
std::vector<Listed> parseList(const unsigned char* bytes, size_t size, uint64_t fileSize, const std::string& build)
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
    std::vector<Listed> listed;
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
        const uint64_t imageBytes = uint64_t(width) * 4 * uint64_t(height);
        if (offset > fileSize || imageBytes > fileSize - offset)
            return {};
        listed.push_back({{std::move(key), QSize(width, height), ratio}, offset, format});
    }
    return listed;
}

// A listed picture's pixels from the file's bytes, which hold them.
QImage pixelsAt(const unsigned char* bytes, const Listed& p)
{
    QImage image(p.picture.pixels, p.format);
    if (image.isNull())
        return {};
    const size_t rowBytes = size_t(p.picture.pixels.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes + p.offset + uint64_t(y) * rowBytes, rowBytes);
    return image;
}

std::vector<DrawnPixels> parse(const unsigned char* bytes, size_t size, const std::string& build)
{
    std::vector<DrawnPixels> pictures;
    for (const Listed& p : parseList(bytes, size, size, build)) {
        QImage image = pixelsAt(bytes, p);
        if (image.isNull())
            return {};
        pictures.push_back({p.picture, std::move(image)});
    }
    return pictures;
}

// The most a file's list takes: its header and every picture's entry, at their bounds.
constexpr size_t MaxListBytes =
    sizeof Magic + 4 + MaxKeyBytes + 4 + drawn_file::MaxPictures * (4 + MaxKeyBytes + 4 + 4 + 8 + 4 + 8);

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
    if (auto found = kept_.find(keyOf(wanted)); found != kept_.end())
        return found->second.pixmap;
    if (asked_.size() < MaxAsked)
        asked_.push_back(wanted);
    if (QPixmap served = takeServed(wanted); !served.isNull())
        return served;
    return draw(wanted, it->second);
}

bool PictureRegistry::isKept(const DrawnPicture& picture) const
{
    return kept_.count(keyOf(picture)) != 0;
}

void PictureRegistry::serve(std::vector<DrawnPixels> pictures) const
{
    for (DrawnPixels& p : pictures)
        if (!p.image.isNull() && p.image.size() == p.picture.pixels && p.picture.ratio == sane(p.picture.ratio) &&
            storable(p.image.format()) && !isKept(p.picture))
            served_.emplace(keyOf(p.picture), Served{std::move(p.image), nullptr, nullptr, 0, QImage::Format_Invalid});
}

std::vector<DrawnPicture> PictureRegistry::serveFile(const QString& file, const std::string& build) const
{
    auto in = std::make_shared<QFile>(file);
    if (file.isEmpty() || !in->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const qint64 size = in->size();
    if (size <= 0 || size > drawn_file::MaxBytes)
        return {};
    // The list is short: read what holds it, and more only for a long one.
    std::vector<Listed> listed;
    for (const qint64 want : {qint64(64 << 10), qint64(MaxListBytes)}) {
        const qint64 take = std::min(size, want);
        QByteArray head(take, Qt::Uninitialized);
        if (!in->seek(0) || in->read(head.data(), take) != take)
            return {};
        listed = parseList(reinterpret_cast<const unsigned char*>(head.constData()), size_t(take), uint64_t(size), build);
        if (!listed.empty() || take == size)
            break;
    }
    std::vector<DrawnPicture> served;
    for (Listed& p : listed)
        if (!isKept(p.picture) && served_.emplace(keyOf(p.picture), Served{{}, nullptr, in, p.offset, p.format}).second)
            served.push_back(std::move(p.picture));
    return served;
}

std::vector<DrawnPicture> PictureRegistry::serveBytes(const uchar* bytes, size_t size, const std::string& build) const
{
    std::vector<DrawnPicture> served;
    if (!bytes)
        return served;
    for (Listed& p : parseList(bytes, size, size, build))
        if (!isKept(p.picture) && served_.emplace(keyOf(p.picture), Served{{}, bytes, nullptr, p.offset, p.format}).second)
            served.push_back(std::move(p.picture));
    return served;
}

QImage PictureRegistry::pixelsOf(const DrawnPicture& picture, const Served& served) const
{
    if (!served.image.isNull())
        return served.image;
    const Listed listed{picture, served.offset, served.format};
    if (served.bytes)
        return pixelsAt(served.bytes, listed);
    if (!served.file)
        return {};
    // Rows of 32-bit pixels are unpadded in a QImage as in the file: one read fills it.
    QImage image(picture.pixels, served.format);
    const qint64 bytes = 4LL * picture.pixels.width() * picture.pixels.height();
    if (image.isNull() || image.sizeInBytes() != bytes || !served.file->seek(qint64(served.offset)) ||
        served.file->read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
        return {};
    return image;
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
        if (found == kept_.end() || found->second.pixmap.isNull()) {
            if (const auto waiting = served_.find(keyOf(p)); waiting != served_.end())
                if (QImage image = pixelsOf(p, waiting->second); !image.isNull())
                    pixels.push_back({p, std::move(image)});
            continue;
        }
        QImage image = found->second.pixmap.toImage();
        if (!storable(image.format()))
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        pixels.push_back({p, std::move(image)});
    }
    return pixels;
}

QPixmap PictureRegistry::takeServed(const DrawnPicture& picture) const
{
    const auto found = served_.find(keyOf(picture));
    if (found == served_.end())
        return {};
    QImage image = pixelsOf(picture, found->second);
    served_.erase(found);
    QPixmap served = QPixmap::fromImage(std::move(image));
    if (served.isNull())
        return {};
    served.setDevicePixelRatio(picture.ratio);
    return keep(picture, std::move(served), true);
}

QPixmap PictureRegistry::draw(const DrawnPicture& picture, const Painter& painter) const
{
    QPixmap drawn = painter(picture.pixels);
    if (!drawn.isNull()) {
        drawn.setDevicePixelRatio(picture.ratio);
        if (drawnHere_.size() < MaxAsked)
            drawnHere_.push_back(picture);
    }
    return keep(picture, std::move(drawn), false);
}

QPixmap PictureRegistry::keep(const DrawnPicture& picture, QPixmap drawn, bool served) const
{
    const long long bytes = bytesOf(drawn);
    // Windows resized through many sizes would keep each: past the bound, start again.
    if (keptBytes_ + bytes > KeptBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    if (bytes <= KeptBytes) {
        kept_.insert_or_assign(keyOf(picture), Kept{drawn, served});
        keptBytes_ += bytes;
    }
    return drawn;
}

DrawnCache::DrawnCache(const PictureRegistry& pictures, QString file, std::string key)
    : registry_(pictures), file_(std::move(file)), key_(std::move(key))
{
    // Read now, before the first window asks for its pictures.
    held_ = registry_.serveFile(file_, key_);
}

DrawnCache::~DrawnCache()
{
    const std::vector<DrawnPicture>& drawn = registry_.drawnHere();
    if (file_.isEmpty() || drawn.empty())
        return;
    std::vector<DrawnPicture> kept;
    for (const std::vector<DrawnPicture>* from : {&drawn, &std::as_const(held_)})
        for (const DrawnPicture& p : *from)
            if (std::find(kept.begin(), kept.end(), p) == kept.end())
                kept.push_back(p);
    drawn_file::write(file_, key_, registry_.pixelsOf(kept));
}

}  // namespace ui::qt
