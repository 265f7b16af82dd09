// GameStore: the saved game's file in the player's data folder, read at start, replaced whole.
#include "store/GameStore.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace gammon {

namespace {

// A game takes under a kilobyte; anything much larger is not ours and is not read whole.
constexpr qint64 LargestFile = 64 * 1024;
// Enough for a player who keeps restarting on a broken file within one second.
constexpr int KeptNamesPerSecond = 1000;
// The file's name; a save writes it first under this name and six random characters.
constexpr char FileName[] = "game.json";

// Retries what a signal interrupted; false with errno set when the text couldn't all be written.
bool WriteAll(int descriptor, const QByteArray& text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.constData() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

}

GameStore::GameStore(QString folder)
    : Folder(std::move(folder))
{
}

QString GameStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString GameStore::FilePath() const { return QDir(Folder).filePath(QLatin1String(FileName)); }

GameStore::Found GameStore::Load(SavedGame& game)
{
    LastFault = SavedGame::Fault::None;
    KeptAs.clear();
    if (Folder.isEmpty())
        return Found::Nothing;
    RemoveStrays();
    if (!QFileInfo::exists(FilePath()))
        return Found::Nothing;

    // A file that can't be read, or is too large, is as bad as one that can't be parsed.
    SavedGame::Fault fault = SavedGame::Fault::Syntax;
    QFile file(FilePath());
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(LargestFile + 1);
        if (text.size() <= LargestFile)
            fault = game.FromJson(text);
        file.close();
    }
    if (fault == SavedGame::Fault::None) {
        Last = game;
        return game.Phase == TurnPhase::GameOver ? Found::FinishedGame : Found::Game;
    }

    LastFault = fault;
    KeptAs = KeepAside();
    MayWrite = !KeptAs.isEmpty();
    return Found::BadFile;
}

bool GameStore::Save(const SavedGame& game)
{
    if (Last == game)
        return true;
    SaveError = 0;
    if (!MayWrite)
        return false;
    if (Folder.isEmpty() || !QDir().mkpath(Folder)) {
        // mkpath keeps no error number; the folder's own mkdir says why it can't be made.
        SaveError = Folder.isEmpty() || ::mkdir(QFile::encodeName(Folder).constData(), 0700) == 0
            ? ENOENT
            : errno;
        return false;
    }
    if (!Replace(game))
        return false;
    // Only a game known to be on disk is skipped next time.
    Last = game;
    return true;
}

bool GameStore::Replace(const SavedGame& game)
{
    const QByteArray text = game.ToJson();
    const QByteArray target = QFile::encodeName(FilePath());
    QByteArray temporary = target + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        SaveError = errno;
        return false;
    }
    // Written and synced beside, then renamed over the old file: a kill at any instant leaves one
    // or the other, and a full disk fails here, before the old file is touched.
    bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && BeforeRename)
        BeforeRename(game);
    if (written && std::rename(temporary.constData(), target.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (written && AfterRename)
        AfterRename(game);
    if (!written) {
        ::unlink(temporary.constData());
        SaveError = error;
        return false;
    }
    // The rename reaches the disk with the folder; the new file is in place whatever this says.
    const int folder
        = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString GameStore::KeepAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(Folder);
    for (int n = 1; n <= KeptNamesPerSecond; ++n) {
        const QString name = n == 1 ? QStringLiteral("game-broken-%1.json").arg(stamp)
                                    : QStringLiteral("game-broken-%1-%2.json").arg(stamp).arg(n);
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            continue;
        // Never replaces a file that appeared meanwhile.
        return QFile::rename(FilePath(), path) ? path : QString();
    }
    return {};
}

void GameStore::RemoveStrays() const
{
    static const QRegularExpression stray(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(FileName)));
    QDir folder(Folder);
    for (const QString& name : folder.entryList(
             {QStringLiteral("%1.*").arg(FileName)}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (stray.match(name).hasMatch())
            folder.remove(name);
    }
}

}
