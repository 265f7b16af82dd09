// CoachWorker: the coach's answers worked out off the interface's thread, dropped once stale.
#include "session/CoachWorker.h"

#include <utility>

namespace gammon {

// Posts each request as a queued call to Runner, whose thread works them off one by one, and posts
// the answer back to this object's thread. A request carries the value PositionStamp or GameStamp
// had when it was asked; Stale compares it before the work and again at delivery. Board, Dice and
// PlayRules have no lock, so the setters and the asking methods belong on one thread. Runner has
// no parent because Qt won't move an object that has one.
CoachWorker::CoachWorker(QObject* parent)
    : QObject(parent)
    , TheCoach(std::make_unique<Coach>())
    , Runner(new QObject)
{
    Runner->moveToThread(&Thread);
    connect(&Thread, &QThread::finished, Runner, &QObject::deleteLater);
    Thread.start();
}

CoachWorker::~CoachWorker()
{
    // Stamps first, then Release: a held worker wakes to find its request stale and skips it. Were
    // it left held, the wait for the thread would never return.
    ++PositionStamp;
    ++GameStamp;
    Release();
    Thread.quit();
    Thread.wait();
}

void CoachWorker::SetPosition(const TGammonBoard& board, const TGammonBones& dice)
{
    bool sameDice = true;
    for (int slot = 0; slot < TGammonBones::Slots; ++slot)
        sameDice = sameDice && dice.Values[slot] == Dice.Values[slot];
    // Setting the same position again must not raise the stamp, or answers still on their way
    // would be dropped.
    if (board == Board && sameDice)
        return;
    Board = board;
    Dice.Assign(dice);
    ++PositionStamp;
}

// Ask copies the rules into the request, so one already queued keeps the old rules.
void CoachWorker::SetRules(Rules rules) { PlayRules = rules; }

uint64_t CoachWorker::AskHint()
{
    CoachRequest request;
    request.What = CoachRequest::Kind::Hint;
    request.Board = Board;
    request.Dice.Assign(Dice);
    return Ask(std::move(request), Bound::Position);
}

uint64_t CoachWorker::AskEvaluate()
{
    CoachRequest request;
    request.What = CoachRequest::Kind::Evaluate;
    request.Board = Board;
    request.Dice.Assign(Dice);
    return Ask(std::move(request), Bound::Position);
}

uint64_t CoachWorker::AskJudge(
    const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& play)
{
    CoachRequest request;
    request.What = CoachRequest::Kind::Judge;
    request.Board = board;
    request.Dice.Assign(dice);
    request.Play = play;
    return Ask(std::move(request), Bound::Game);
}

void CoachWorker::Forget()
{
    ++PositionStamp;
    ++GameStamp;
}

void CoachWorker::Hold()
{
    const std::lock_guard lock(HoldLock);
    Held = true;
}

void CoachWorker::Release()
{
    {
        const std::lock_guard lock(HoldLock);
        Held = false;
    }
    HoldChanged.notify_all();
}

uint64_t CoachWorker::Ask(CoachRequest request, Bound bound)
{
    // Ids start at 1, which lets GameSession use 0 for no hint asked.
    request.Id = ++LastId;
    request.PlayRules = PlayRules;
    const uint64_t id = request.Id;
    const uint64_t stamp = bound == Bound::Position ? PositionStamp.load() : GameStamp.load();
    QMetaObject::invokeMethod(
        Runner, [this, request = std::move(request), bound, stamp] { Run(request, bound, stamp); },
        Qt::QueuedConnection);
    return id;
}

bool CoachWorker::Stale(Bound bound, uint64_t stamp) const
{
    return (bound == Bound::Position ? PositionStamp.load() : GameStamp.load()) != stamp;
}

void CoachWorker::Run(const CoachRequest& request, Bound bound, uint64_t stamp)
{
    {
        std::unique_lock lock(HoldLock);
        // The lock ends with this block, so Hold never waits for the coach to finish; nor does it
        // stop a request already past here.
        HoldChanged.wait(lock, [this] { return !Held; });
    }
    if (Stale(bound, stamp))
        return;
    CoachAnswer answer = TheCoach->Answer(request);
    // Judged again where it arrives: the position may change while the answer travels.
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer), bound, stamp] {
            if (!Stale(bound, stamp))
                emit answered(answer);
        },
        Qt::QueuedConnection);
}

}
