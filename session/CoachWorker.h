// CoachWorker: the coach's answers worked out off the interface's thread, dropped once stale.
#pragma once

#include "ai/Coach.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QObject>
#include <QThread>

namespace gammon {

// One coach on a thread of its own, taking requests in the order asked. Every answer carries
// its request, the position included. A hint or a chance is delivered only while the position
// it was asked for is still the one set; a judgement, until Forget. A request already stale
// when its turn comes is not worked out at all.
class CoachWorker : public QObject {
    Q_OBJECT

public:
    explicit CoachWorker(QObject* parent = nullptr);
    // Waits for the request in hand, if any; the rest are dropped.
    ~CoachWorker() override;

    // The position on the board, row 0 to move, and the dice left (none before the roll).
    // Answers asked for any earlier position are dropped from now on, even if it comes back.
    void SetPosition(const TGammonBoard& board, const TGammonBones& dice);
    // The rules of the game, for every request asked from now on.
    void SetRules(Rules rules);
    // The hint for the position set and its dice; returns the id its answer will carry.
    uint64_t AskHint();
    // Row 0's chance before rolling, for the position set.
    uint64_t AskEvaluate();
    // The play made from `board` with `dice`, against the best.
    uint64_t AskJudge(
        const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& play);
    // Drops every answer not delivered yet: a new game, or a game restored.
    void Forget();

    // While held the worker starts no request, and those asked wait: so that a test can change
    // the position while a request is still waiting.
    void Hold();
    void Release();

signals:
    void answered(const gammon::CoachAnswer& answer);

private:
    // What a request's answer depends on: the position, or only the game.
    enum class Bound : uint8_t { Position, Game };

    TGammonBoard Board;
    TGammonBones Dice;
    Rules PlayRules = Rules::Free;
    uint64_t LastId = 0;
    // Bumped when the position changes, and on Forget; read by the worker thread too.
    std::atomic<uint64_t> PositionStamp {0};
    std::atomic<uint64_t> GameStamp {0};

    std::mutex HoldLock;
    std::condition_variable HoldChanged;
    bool Held = false;

    // Used on the worker thread only.
    std::unique_ptr<Coach> TheCoach;
    QThread Thread;
    // Lives on Thread, which deletes it when it finishes.
    QObject* Runner;

    uint64_t Ask(CoachRequest request, Bound bound);
    bool Stale(Bound bound, uint64_t stamp) const;
    // On the worker thread.
    void Run(const CoachRequest& request, Bound bound, uint64_t stamp);
};

}
