// BackgroundSearch: the computer's play for a roll, chosen on a thread of its own so that the
// window never waits for a slow level.
#pragma once

#include "ai/GammonPlayer.h"
#include "ai/Levels.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gammon {

// One search at a time; a new one replaces a request not yet begun. Each request carries a
// number, and only the answer to the latest number is handed out: a game that changed meanwhile
// drops what was asked for the old one.
class BackgroundSearch {
public:
    BackgroundSearch();
    // Waits for the search under way, if any, to end.
    ~BackgroundSearch();

    // Asks for row 0's play for the roll at `level`; answers to earlier requests are dropped.
    void Start(Level level, const TGammonBoard& board, const TGammonBones& dice);
    // Drops whatever was asked: its answer is never handed out.
    void Forget();
    // The answer to the latest request, once; nothing while it is being searched or after Forget.
    // What the search threw is thrown here instead.
    std::optional<std::vector<TGammonMove>> TakeAnswer();
    // Blocks until no request is waiting or being searched (for tests and benchmarks).
    void WaitIdle();

private:
    struct Request {
        uint64_t Number;
        gammon::Level Level;
        TGammonBoard Board;
        TGammonBones Dice;
    };

    std::mutex Lock;
    std::condition_variable Changed;
    uint64_t Latest = 0;
    std::optional<Request> Waiting;
    bool Busy = false;
    struct Found {
        uint64_t Number;
        std::vector<TGammonMove> Play;
        std::exception_ptr Failure;
    };
    std::optional<Found> Answer;
    bool Stopping = false;
    // The worker's own players, one per level, made and used on the worker only.
    std::map<Level, std::unique_ptr<GammonPlayer>> Players;
    std::thread Worker;

    void Run();
};

}
