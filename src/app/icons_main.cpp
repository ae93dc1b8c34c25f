// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's icons (src/app/artwork_icon.h):
//   vantorel-icons FOLDER NAME SIZE...
// writes FOLDER/hicolor/<n>x<n>/apps/NAME.png for each size and FOLDER/hicolor/scalable/apps/NAME.svg.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/artwork_icon.h"

namespace {

bool write(const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: vantorel-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096)
            return 2;
        const QString file = folder.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(name));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            if (!buffer.open(QIODevice::WriteOnly) || !artwork::iconImage(size).save(&buffer, "PNG"))
                return 1;
        }
        if (!write(file, bytes)) {
            std::fprintf(stderr, "vantorel-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString file = folder.filePath(QStringLiteral("hicolor/scalable/apps/%1.svg").arg(name));
    if (!write(file, QByteArray::fromStdString(artwork::iconSvg()))) {
        std::fprintf(stderr, "vantorel-icons: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
