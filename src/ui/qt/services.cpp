#include "ui/qt/services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon toIcon(ui::MsgIcon icon)
{
    switch (icon) {
    case ui::MsgIcon::Exclamation: return QMessageBox::Warning;
    case ui::MsgIcon::Information: return QMessageBox::Information;
    case ui::MsgIcon::Question: return QMessageBox::Question;
    case ui::MsgIcon::Critical: return QMessageBox::Critical;
    case ui::MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The copy keeps the resource's own file name when it is a plain one, so the browser's
// title and bookmarks read sensibly; anything else becomes help.html.
QString copyName(const QString& resource)
{
    const QString name = QFileInfo(resource).fileName();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("help.html");
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            return QStringLiteral("help.html");
    return name;
}

}  // namespace

ui::MsgResult QtDialogs::MsgBox(const ui::Message& message)
{
    const bool yesNo = message.buttons == ui::MsgButtons::YesNo;
    QMessageBox box(toIcon(message.icon), qs(message.title), qs(message.text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int answer = box.exec();
    if (!yesNo)
        return ui::MsgResult::OK;
    return answer == QMessageBox::Yes ? ui::MsgResult::Yes : ui::MsgResult::No;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(defaultText));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtClipboard::Clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qs(text));
}

std::string QtClipboard::GetText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

QtHelpViewer::QtHelpViewer(Opener opener) : opener_(std::move(opener))
{
    if (!opener_)
        opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QtHelpViewer::~QtHelpViewer() = default;

QString QtHelpViewer::directory() const
{
    return dir_ ? dir_->path() : QString();
}

bool QtHelpViewer::open(std::string_view resource)
{
    const QString source = QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = in.readAll();

    if (!dir_) {
        // The user's runtime directory is private to them; the temporary one is the fallback.
        QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty() || !QDir(base).exists())
            base = QDir::tempPath();
        auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vantorel-help-XXXXXX"));
        if (!dir->isValid())
            return false;
        // QTemporaryDir already creates it owner-only; say so explicitly all the same.
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir_ = std::move(dir);
    }

    QFile out(dir_->filePath(copyName(source)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (out.write(page) != page.size() || !out.flush())
        return false;
    out.close();
    return opener_(QUrl::fromLocalFile(out.fileName()));
}

}  // namespace ui::qt
