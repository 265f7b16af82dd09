// BackgroundSearch: the computer's play for a roll, chosen on a thread of its own so that the
// window never waits for a slow level.
#include "session/BackgroundSearch.h"

namespace gammon {

// Hands requests to a worker thread and answers back through two slots, Waiting and Answer, both
// guarded by Lock. Start fills the first and wakes Run, which searches with the lock released;
// TakeAnswer empties the second without waiting for the search. A result counts only while its
// number equals Latest, which Start and Forget both raise. Worker is declared after the other
// members, so they exist before its thread starts.
BackgroundSearch::BackgroundSearch()
    : Worker([this] { Run(); })
{
}

BackgroundSearch::~BackgroundSearch()
{
    {
        std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
        Waiting.reset();
    }
    Changed.notify_all();
    Worker.join();
}

void BackgroundSearch::Start(Level level, const TGammonBoard& board, const TGammonBones& dice)
{
    {
        std::lock_guard<std::mutex> hold(Lock);
        Waiting = Request {++Latest, level, board, dice};
        Answer.reset();
    }
    Changed.notify_all();
}

void BackgroundSearch::Forget()
{
    std::lock_guard<std::mutex> hold(Lock);
    // With request 3 under way this makes Latest 4, so Run drops result 3 when it comes.
    ++Latest;
    Waiting.reset();
    Answer.reset();
}

std::optional<std::vector<TGammonMove>> BackgroundSearch::TakeAnswer()
{
    std::lock_guard<std::mutex> hold(Lock);
    if (!Answer || Answer->Number != Latest)
        return std::nullopt;
    Found found = std::move(*Answer);
    // Emptied before the rethrow, so a failure is reported once.
    Answer.reset();
    if (found.Failure)
        std::rethrow_exception(found.Failure);
    return std::move(found.Play);
}

void BackgroundSearch::WaitIdle()
{
    std::unique_lock<std::mutex> hold(Lock);
    Changed.wait(hold, [this] { return !Waiting && !Busy; });
}

void BackgroundSearch::Run()
{
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Changed.wait(hold, [this] { return Stopping || Waiting; });
        if (Stopping)
            return;
        const Request request = *Waiting;
        Waiting.reset();
        // Set under the same lock that empties Waiting, or WaitIdle could return between the two.
        Busy = true;
        hold.unlock();

        Found found {request.Number, {}, nullptr};
        try {
            // If Make throws, the entry stays null and the next request for the level tries again.
            std::unique_ptr<GammonPlayer>& player = Players[request.Level];
            if (!player)
                player = LevelOf(request.Level).Make();
            player->FindBest(request.Board, request.Dice);
            found.Play = player->Best.Items;
        } catch (...) {
            // Handed to the tick that takes the answer, which stops the game as for any failure.
            found.Failure = std::current_exception();
        }

        hold.lock();
        Busy = false;
        if (request.Number == Latest)
            Answer = std::move(found);
        Changed.notify_all();
    }
}

}
