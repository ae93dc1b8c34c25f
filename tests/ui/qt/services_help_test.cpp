// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help page's copy for the desktop's browser, asked for in the help window: one per user in
// a private folder, replaced by each run, refused in a folder someone else could have prepared.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scoped_env.h"
#include "support/test_desktop.h"
#include "ui/qt/services.h"

namespace {

using testsupport::ScopedEnv;
using ui::qt::QtHelpViewer;

constexpr auto Others =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size();
}

// chmod after mkdir: the umask would narrow the mode.
bool makeFolder(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), 0700) == 0 && ::chmod(name.constData(), mode) == 0;
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A packaged page stand-in and a folder for the copies, both thrown away after the test.
class HelpCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.isValid());
        ASSERT_TRUE(place.isValid());
        ASSERT_TRUE(writeFile(page, "<html><body>Help</body></html>"));
    }

    // A viewer whose browser records the URL and answers `opens`.
    QtHelpViewer viewer(const QString& folder, bool opens = true)
    {
        return QtHelpViewer(
            [this, opens](const QUrl& url) {
                opened.push_back(url);
                return opens;
            },
            &dialogs, folder);
    }

    QTemporaryDir source, place;
    const QString page = source.filePath(QStringLiteral("launcher.html"));
    const QString folder = place.filePath(QStringLiteral("vantorel-help"));
    std::vector<QUrl> opened;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(HelpCopy, CopiesThePageToAPrivateFileAndOpensItsUrl)
{
    QtHelpViewer help = viewer(folder);
    EXPECT_EQ(help.directory(), folder);
    EXPECT_FALSE(help.openInBrowser(QStringLiteral(":/help/no-such-page.html")));
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(help.openInBrowser(page));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].isLocalFile());
    const QString copy = opened[0].toLocalFile();
    EXPECT_EQ(copy, folder + QStringLiteral("/launcher.html"));
    EXPECT_EQ(readFile(copy), QByteArray("<html><body>Help</body></html>"));
    EXPECT_EQ(QFileInfo(copy).permissions() & Others, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(folder).permissions() & Others, QFileDevice::Permissions());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HelpCopy, EveryRunReplacesTheOneCopyAndLeavesNothingElse)
{
    for (const char* text : {"first run", "second run", "third run"}) {
        ASSERT_TRUE(writeFile(page, text));
        QtHelpViewer help = viewer(folder);  // a run of its own
        ASSERT_TRUE(help.openInBrowser(page)) << text;
        ASSERT_TRUE(help.openInBrowser(page)) << text;  // and a second Help click
        EXPECT_EQ(readFile(folder + QStringLiteral("/launcher.html")), QByteArray(text));
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList{QStringLiteral("launcher.html")}) << text;
    }
    ASSERT_EQ(opened.size(), 6u);
    for (const QUrl& url : opened)
        EXPECT_EQ(url, opened[0]);
}

TEST_F(HelpCopy, WithoutABrowserAMessageSaysSo)
{
    QtHelpViewer help = viewer(folder, false);
    EXPECT_FALSE(help.openInBrowser(page));
    ASSERT_EQ(opened.size(), 1u);
    const QString copy = folder + QStringLiteral("/launcher.html");
    const ui::Message expected{"No web browser could be started for the help page.", "Vantorel",
                               ui::MsgIcon::Information};
    EXPECT_EQ(dialogs.messages, std::vector<ui::Message>{expected});
    EXPECT_EQ(readFile(copy), QByteArray("<html><body>Help</body></html>"));
}

TEST_F(HelpCopy, ALinkUnderTheCopysNameIsReplacedNotFollowed)
{
    ASSERT_TRUE(makeFolder(folder, 0700));
    const QString outside = place.filePath(QStringLiteral("outside.txt"));
    ASSERT_TRUE(writeFile(outside, "keep me"));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/launcher.html")));

    QtHelpViewer help = viewer(folder);
    ASSERT_TRUE(help.openInBrowser(page));
    EXPECT_EQ(readFile(outside), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/launcher.html")).isSymLink());
    EXPECT_EQ(readFile(folder + QStringLiteral("/launcher.html")), QByteArray("<html><body>Help</body></html>"));
}

// Folders that someone else could have prepared or could enter: nothing is written, nothing
// opened, and a message names the folder.
TEST_F(HelpCopy, RefusesAFolderOthersCouldHavePrepared)
{
    const QString elsewhere = place.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(makeFolder(elsewhere, 0700));
    struct Case {
        const char* name;
        std::function<bool(const QString&)> prepare;
        const char* below = "";  // the viewer's folder, below the prepared path
    };
    const std::vector<Case> cases = {
        {"open-to-the-group", [](const QString& f) { return makeFolder(f, 0750); }},
        {"open-to-all", [](const QString& f) { return makeFolder(f, 0777); }},
        {"link-to-a-private-folder", [&](const QString& f) { return QFile::link(elsewhere, f); }},
        {"a-file", [](const QString& f) { return writeFile(f, "not a folder"); }},
        {"missing-parent", [](const QString&) { return true; }, "/help"},
    };
    for (const Case& c : cases) {
        const QString tried = place.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(c.prepare(tried)) << c.name;
        const QString target = tried + QString::fromLatin1(c.below);
        QtHelpViewer help = viewer(target);
        EXPECT_FALSE(help.openInBrowser(page)) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_NE(dialogs.messages[0].text.find("could not be saved in " + target.toStdString() + ": "),
                  std::string::npos)
            << c.name << ": " << dialogs.messages[0].text;
        dialogs.messages.clear();
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/launcher.html"))) << c.name;
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(HelpCopy, RefusesSomeoneElsesFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to someone else";
    ASSERT_TRUE(makeFolder(folder, 0700));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    QtHelpViewer help = viewer(folder);
    EXPECT_FALSE(help.openInBrowser(page));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

QStringList rootEntries()
{
    return QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The default folder when the runtime folder cannot be used: the temporary folder's only when
// that folder is there, and never anything made up from an empty path.
TEST_F(HelpCopy, FallsBackOnlyToATemporaryFolderThatIsThere)
{
    const QString shared = place.filePath(QStringLiteral("shared-runtime"));
    ASSERT_TRUE(makeFolder(shared, 0777));
    const QString mine = place.filePath(QStringLiteral("my-runtime"));
    ASSERT_TRUE(makeFolder(mine, 0700));
    const QString temporary = place.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(makeFolder(temporary, 0700));
    const QString missing = place.filePath(QStringLiteral("no-such-tmp"));
    const QString forUser = QStringLiteral("/vantorel-help-%1").arg(::geteuid());
    struct Case {
        const char* name;
        QString runtime, tmpdir, expected;  // expected empty: no folder, a message instead
    };
    const std::vector<Case> cases = {
        {"private-runtime", mine, missing, mine + QStringLiteral("/vantorel-help")},
        {"shared-runtime", shared, temporary, temporary + forUser},
        {"missing-runtime", place.filePath(QStringLiteral("no-such-runtime")), temporary, temporary + forUser},
        {"runtime-is-a-file", page, temporary, temporary + forUser},
        {"shared-runtime-missing-tmp", shared, missing, {}},
        {"empty-runtime-missing-tmp", {}, missing, {}},
    };
    const QStringList rootBefore = rootEntries();
    for (const Case& c : cases) {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        const ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        QtHelpViewer help = viewer({});
        EXPECT_EQ(help.directory().toStdString(), c.expected.toStdString()) << c.name;
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(help.openInBrowser(page)) << c.name;
            EXPECT_TRUE(opened.empty()) << c.name;
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.messages[0].text.rfind("The help page could not be saved: there is no private folder", 0), 0u)
                << c.name << ": " << dialogs.messages[0].text;
            EXPECT_EQ(dialogs.messages[0].icon, ui::MsgIcon::Exclamation) << c.name;
        } else {
            ASSERT_TRUE(help.openInBrowser(page)) << c.name;
            EXPECT_EQ(readFile(c.expected + QStringLiteral("/launcher.html")), QByteArray("<html><body>Help</body></html>"))
                << c.name;
            EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        }
        opened.clear();
        dialogs.messages.clear();
    }
    EXPECT_EQ(rootEntries().join(QLatin1Char(' ')).toStdString(), rootBefore.join(QLatin1Char(' ')).toStdString());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Runs `check` as a user whom a folder's mode binds: this process when it is no superuser,
// else a child that gives the power up for a user who owns `paths`. True when check was.
bool boundByModes(const std::function<bool()>& check, const std::vector<QString>& paths)
{
    if (::geteuid() != 0)
        return check();
    constexpr uid_t Nobody = 65534;
    for (const QString& path : paths)
        if (::chown(QFile::encodeName(path).constData(), Nobody, Nobody) != 0)
            return false;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && check() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder the user may not write in, the copies' own or the runtime folder above it: nothing
// is opened, and the message names the folder and the reason.
TEST_F(HelpCopy, AReadOnlyFolderIsNamedWithTheReason)
{
    const QString runtime = place.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(makeFolder(runtime, 0500));
    const QString readOnly = place.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(makeFolder(readOnly, 0500));
    struct Case {
        const char* name;
        QString runtime, folder;  // runtime set: the viewer's default folder
    };
    const std::vector<Case> cases = {
        {"read-only-copies-folder", {}, readOnly},
        {"read-only-runtime-folder", runtime, runtime + QStringLiteral("/vantorel-help")},
    };
    for (const Case& c : cases) {
        const ScopedEnv env("XDG_RUNTIME_DIR", c.runtime.isEmpty() ? place.path() : c.runtime);
        const bool refused = boundByModes(
            [&] {
                QtHelpViewer help = viewer(c.runtime.isEmpty() ? c.folder : QString());
                const ui::Message expected{"The help page could not be saved in " + c.folder.toStdString() +
                                               ": Permission denied",
                                           "Vantorel", ui::MsgIcon::Exclamation};
                return help.directory() == c.folder && !help.openInBrowser(page) && opened.empty() &&
                       dialogs.messages == std::vector<ui::Message>{expected};
            },
            {place.path(), source.path(), page, runtime, readOnly});
        EXPECT_TRUE(refused) << c.name;
        EXPECT_FALSE(QFileInfo::exists(c.folder + QStringLiteral("/launcher.html"))) << c.name;
    }
}

// Someone else's runtime folder is passed over for the temporary folder.
TEST_F(HelpCopy, SomeoneElsesRuntimeFolderIsPassedOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to someone else";
    const QString runtime = place.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(makeFolder(runtime, 0700));
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
    const QString temporary = place.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(makeFolder(temporary, 0700));
    const ScopedEnv env("XDG_RUNTIME_DIR", runtime);
    const ScopedEnv tmpdir("TMPDIR", temporary);
    QtHelpViewer help = viewer({});
    EXPECT_EQ(help.directory(), temporary + QStringLiteral("/vantorel-help-%1").arg(::geteuid()));
    ASSERT_TRUE(help.openInBrowser(page));
    EXPECT_TRUE(QDir(runtime).isEmpty());
}

// The desktop's own opener, where there is none (the offscreen platform has no services):
// a message says so, and the next click does the same.
TEST_F(HelpCopy, WithoutAnOpenerOnTheDesktopAMessageSaysSo)
{
    QtHelpViewer help({}, &dialogs, folder);
    const QString copy = folder + QStringLiteral("/launcher.html");
    const ui::Message expected{"No web browser could be started for the help page.", "Vantorel",
                               ui::MsgIcon::Information};
    EXPECT_FALSE(help.openInBrowser(page));
    EXPECT_FALSE(help.openInBrowser(page));
    EXPECT_EQ(dialogs.messages, (std::vector<ui::Message>{expected, expected}));
    EXPECT_EQ(readFile(copy), QByteArray("<html><body>Help</body></html>"));
}

TEST(HelpFolder, IsOnePerUserAndNotShared)
{
    const QString folder = QtHelpViewer::defaultFolder();
    EXPECT_EQ(QtHelpViewer().directory(), folder);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/vantorel-help")) ||
                folder.endsWith(QStringLiteral("/vantorel-help-%1").arg(::geteuid())))
        << folder.toStdString();
}

}  // namespace
