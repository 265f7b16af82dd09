// GameWriter: writes the kept game on a thread of its own, so that the window never waits for
// the disk.
#include "store/GameWriter.h"

#include <utility>

namespace gammon {

GameWriter::GameWriter(std::unique_ptr<GameStore> store)
    : Folder(store->FolderPath())
    , Store(std::move(store))
    , Thread(&GameWriter::Run, this)
{
}

GameWriter::~GameWriter()
{
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
    }
    Waiting.notify_one();
    Thread.join();
}

void GameWriter::Write(const SavedGame& game)
{
    if (Handed == game)
        return;
    Handed = game;
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Next = game;
    }
    Waiting.notify_one();
}

bool GameWriter::WriteNow(const SavedGame& game)
{
    Handed.reset();
    Write(game);
    std::unique_lock<std::mutex> hold(Lock);
    Done.wait(hold, [this] { return !Next && !Busy; });
    return Saved;
}

void GameWriter::Finish()
{
    std::unique_lock<std::mutex> hold(Lock);
    Done.wait(hold, [this] { return !Next && !Busy; });
}

void GameWriter::Run()
{
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Waiting.wait(hold, [this] { return Next || Stopping; });
        // What was handed in before the stop is still written.
        if (!Next)
            return;
        const SavedGame game = std::move(*Next);
        Next.reset();
        Busy = true;
        hold.unlock();
        const bool saved = Store->Save(game);
        const int error = Store->SaveError;
        // Told on the owner's thread, queued before Finish can return.
        QMetaObject::invokeMethod(
            this, [this, saved, error] { emit Written(saved, error); }, Qt::QueuedConnection);
        hold.lock();
        Busy = false;
        Saved = saved;
        Done.notify_all();
    }
}

}
