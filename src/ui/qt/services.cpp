// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt/services.h"

#include "ui/figures.h"
#include "ui/qt/help_window.h"
#include "ui/qt/widgets.h"
#include "ui/qt/x_selection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A box kept for its kind's next message: answered, it gives back its window, so that
// nothing of it stays where assistive tools look (the windows of the program).
class KeptBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    void release() { destroy(); }
};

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

// An open file descriptor, closed when it goes.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString lastError() { return qs(ui::reasonOf(errno)); }

// The folder, created owner-only when missing and opened without following a link; refused
// unless it is this user's own and no one else may enter it, since someone else may have
// prepared its path (the temporary folder is everyone's).
int openPrivateFolder(const QByteArray& path, QString& problem)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        problem = lastError();
        return -1;
    }
    Fd folder{::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st {};
    if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0) {
        problem = errno == ELOOP || errno == ENOTDIR ? QStringLiteral("not a folder") : lastError();
        return -1;
    }
    if (st.st_uid != ::geteuid()) {
        problem = QStringLiteral("the folder belongs to someone else");
        return -1;
    }
    if ((st.st_mode & 077) != 0) {
        problem = QStringLiteral("others may enter the folder");
        return -1;
    }
    return std::exchange(folder.fd, -1);
}

// The whole of `data` in a new owner-only file; errno says why not.
bool writeNew(int folder, const QByteArray& name, const QByteArray& data)
{
    Fd out{::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.fd < 0)
        return false;
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(out.fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return ::close(std::exchange(out.fd, -1)) == 0;
}

// Writes the copy under a temporary name and renames it over the old one: a browser never
// reads half a page, and whatever stood under the name (a link too) is replaced, not followed.
bool writeReplacing(int folder, const QByteArray& name, const QByteArray& data, QString& problem)
{
    const QByteArray temporary = '.' + name + '.' + QByteArray::number(::getpid());
    ::unlinkat(folder, temporary.constData(), 0);  // left by a killed run that had our pid
    if (writeNew(folder, temporary, data) && ::renameat(folder, temporary.constData(), folder, name.constData()) == 0)
        return true;
    problem = lastError();
    ::unlinkat(folder, temporary.constData(), 0);
    return false;
}

// The page stays in the help window: the user only learns that the browser did not open.
ui::Message noBrowserMessage()
{
    return {"No web browser could be started for the help page.", "Vantorel", ui::MsgIcon::Information};
}

// The folder is refused or unwritable: the user learns why the click showed nothing.
ui::Message notWrittenMessage(const QString& folder, const QString& problem)
{
    return {"The help page could not be saved in " + folder.toStdString() + ": " + problem.toStdString(), "Vantorel",
            ui::MsgIcon::Exclamation};
}

// An absolute path to a folder that is there, links resolved.
bool isExistingFolder(const QString& path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

// An existing folder of this user's that no one else may enter.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    return isExistingFolder(path) && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Neither the runtime nor the temporary folder is usable: nothing is written anywhere else.
ui::Message noFolderMessage()
{
    return {"The help page could not be saved: there is no private folder for it. The runtime folder "
            "(XDG_RUNTIME_DIR) and the temporary folder (TMPDIR) are missing or not the user's own.",
            "Vantorel", ui::MsgIcon::Exclamation};
}

}  // namespace

QtDialogs::~QtDialogs()
{
    for (const QPointer<QMessageBox>& box : boxes_)
        delete box.data();
}

ui::MsgResult QtDialogs::MsgBox(const ui::Message& message)
{
    const bool yesNo = message.buttons == ui::MsgButtons::YesNo;
    const auto newBox = [&] {
        auto* box = new KeptBox(toIcon(message.icon), QString(), QString(),
                                yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        box->setTextFormat(Qt::PlainText);
        if (yesNo)
            box->setEscapeButton(QMessageBox::No);
        return box;
    };
    QPointer<QMessageBox>& kept = boxes_[2 * static_cast<std::size_t>(message.icon) + (yesNo ? 1 : 0)];
    if (!kept)
        kept = newBox();
    // A message raised while its kind's box is still up gets a box of its own for the once.
    const bool once = kept->isVisible();
    const QPointer<QMessageBox> box = once ? newBox() : kept.data();
    // A box just answered may still count as the active window: the next one goes over the
    // window that box was over.
    QWidget* over = QApplication::activeWindow();
    for (const QPointer<QMessageBox>& shown : boxes_)
        if (shown && over == shown.data())
            over = shown->parentWidget();
    // An answered box gave back its window: until the window system gives the activation back
    // to the window under it, none is active, and the box goes over the window it was over.
    if (!over)
        over = box->parentWidget();
    if (box->parentWidget() != over)
        box->setParent(over, box->windowFlags());
    box->setWindowTitle(qs(message.title));
    box->setText(qs(message.text));
    if (yesNo)
        // The last answer does not carry over.
        box->setDefaultButton(message.defaultAnswer == ui::MsgResult::No ? QMessageBox::No : QMessageBox::Yes);
    const int answer = box->exec();  // the box goes if its window does meanwhile; answer is then 0
    if (once)
        delete box.data();
    else if (box)
        static_cast<KeptBox*>(box.data())->release();
    if (!yesNo)
        return ui::MsgResult::OK;
    return answer == QMessageBox::Yes ? ui::MsgResult::Yes : ui::MsgResult::No;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    // A box without a title of its own carries the program's.
    dialog.setWindowTitle(title.empty() ? QGuiApplication::applicationDisplayName() : qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(defaultText));
    // Its box pastes with the same bound as the windows' boxes.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        new PasteFilter(edit, [](QClipboard::Mode mode, qsizetype room) { return QtClipboard().text(mode, room); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

namespace {

// The text as the program holds it when we own the clipboard, or on a platform whose
// clipboard lives in this process: no other program to wait for.
QByteArray localText(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? data->data(QStringLiteral("text/plain")) : QByteArray();
}

}  // namespace

std::optional<QByteArray> QtClipboard::systemText(QClipboard::Mode mode, [[maybe_unused]] Clock::time_point deadline)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
#ifdef VANTOREL_HAVE_XCB
    const bool owned = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !owned)
        return readXSelection(mode == QClipboard::Selection, deadline - Clock::now(), Clock::now() + Transfer, MaxText);
#endif
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return QByteArray();
    return localText(mode);
}

QtClipboard::QtClipboard(Reader reader) : reader_(reader ? std::move(reader) : Reader(systemText)) {}

void QtClipboard::Clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qs(text));
}

void QtClipboard::SetTable(const std::string& text, const std::string& csv, const std::string& html)
{
    auto* data = new QMimeData;
    data->setText(qs(text));
    data->setData(QStringLiteral("text/csv"), QByteArray::fromStdString(csv));
    data->setHtml(qs(html));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<QByteArray> QtClipboard::read(QClipboard::Mode mode) const
{
    std::optional<QByteArray> text = reader_(mode, Clock::now() + Patience);
    if (text && (text->size() > MaxText || !QByteArrayView(*text).isValidUtf8()))
        return QByteArray();
    return text;
}

std::string QtClipboard::GetText() const
{
    const std::optional<QByteArray> text = read(QClipboard::Clipboard);
    return text ? text->toStdString() : std::string();
}

QString QtClipboard::text(QClipboard::Mode mode, qsizetype room) const
{
    return answer(mode, room).value_or(QString());
}

std::optional<QString> QtClipboard::answer(QClipboard::Mode mode, qsizetype room) const
{
    const std::optional<QByteArray> text = read(mode);
    if (!text)
        return std::nullopt;
    if (room < 0)
        return QString::fromUtf8(*text);
    // A unit takes three bytes at most (two units four): this many bytes give the whole
    // units wanted, so megabytes are not converted for a box that holds a line.
    const qsizetype bytes = room > (text->size() - 3) / 3 ? text->size() : 3 * room + 3;
    return QString::fromUtf8(QByteArrayView(*text).first(bytes)).left(room);
}

QtHelpViewer::QtHelpViewer(Opener opener, ui::Dialogs* dialogs, QString folder)
    : opener_(std::move(opener)), dialogs_(dialogs ? dialogs : &qtDialogs_),
      folder_(folder.isEmpty() ? defaultFolder() : std::move(folder))
{
    if (!opener_)
        opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString QtHelpViewer::defaultFolder()
{
    // The runtime folder is checked here, not asked of Qt: when it is unusable Qt makes one of
    // its own in the temporary folder, under "/" when that folder is missing.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return QDir::cleanPath(runtime) + QStringLiteral("/vantorel-help");
    // Empty when TMPDIR names a folder that is not there.
    const QString temporary = QDir::tempPath();
    if (isExistingFolder(temporary))
        return QDir::cleanPath(temporary) + QStringLiteral("/vantorel-help-%1").arg(::geteuid());
    return {};
}

QtHelpViewer::~QtHelpViewer() = default;

namespace {

// The page a resource or file name names; empty when there is no such page.
QString pageNamed(std::string_view resource)
{
    const QString page = QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
    return page.isEmpty() || !QFileInfo(page).isFile() ? QString() : page;
}

}  // namespace

bool QtHelpViewer::open(std::string_view resource)
{
    const QString page = pageNamed(resource);
    if (page.isEmpty())
        return false;
    helpWindow().showPage(page);
    return true;
}

HelpWindow& QtHelpViewer::helpWindow()
{
    if (!window_)
        window_ = std::make_unique<HelpWindow>(HelpWindow::Actions{
            [this](const QUrl& link) { openLink(link); }, [this](const QString& shown) { openInBrowser(shown); }});
    return *window_;
}

void QtHelpViewer::openLink(const QUrl& link)
{
    if (!opener_(link))
        dialogs_->MsgBox({"No web browser could be started for " + link.toString().toStdString() + ".", "Vantorel",
                          ui::MsgIcon::Information});
}

bool QtHelpViewer::openInBrowser(const QString& source)
{
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = in.readAll();

    if (folder_.isEmpty()) {
        dialogs_->MsgBox(noFolderMessage());
        return false;
    }
    const QString name = copyName(source);
    QString problem;
    const Fd folder{openPrivateFolder(QFile::encodeName(folder_), problem)};
    if (folder.fd < 0 || !writeReplacing(folder.fd, QFile::encodeName(name), page, problem)) {
        dialogs_->MsgBox(notWrittenMessage(folder_, problem));
        return false;
    }
    if (opener_(QUrl::fromLocalFile(folder_ + QLatin1Char('/') + name)))
        return true;
    dialogs_->MsgBox(noBrowserMessage());
    return false;
}

}  // namespace ui::qt
