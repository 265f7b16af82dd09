// ReviewWindow: a game played, turn by turn as the coach judges the human's plays: the list of
// his turns, the position and both plays of the one chosen, his chance over the game.
#include "windows/ReviewWindow.h"

#include "game/MoveText.h"
#include "game/PlayRules.h"
#include "session/GameSession.h"
#include "store/GameReplay.h"
#include "view/BoardAccess.h"
#include "view/BoardPainter.h"
#include "view/PlayView.h"
#include "windows/JudgedPlay.h"
#include "windows/ScreenFit.h"

#include <cmath>
#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QVBoxLayout>
#include <QValueAxis>

namespace gammon {

namespace {

// Written where a judgement has not come yet, and where none could be made.
constexpr QChar Waits(0x2026);
constexpr QChar Unknown(0x2014);

// The small board of the review: the position shown, kept for a screen reader.
class ReviewBoard : public PlayView {
public:
    using PlayView::PlayView;

    // Kept so that the accessible list can name places and roll at any time after ShowTurn.
    TGammonBoard Shown;
    TGammonBones Roll;

    void ShowTurn(const ReviewWindow::Turn& turn, const std::vector<ShownPlay>& plays)
    {
        Shown = turn.Before;
        Roll = turn.Roll;
        Show(turn.Before, turn.Roll, plays);
    }
};

class ReviewBoardAccessible;

// A place of the small board, or its roll: an item of the board's list, named as the main
// board names it.
class ReviewBoardPart : public QAccessibleInterface {
public:
    ReviewBoardPart(const ReviewBoardAccessible* board, int part)
        : Board(board)
        , Part(part)
    {
    }

    bool isValid() const override;
    // A part has no QObject behind it, so Qt can't find it by object; it is known by the id that
    // child() registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override
    {
        return Part == DiceChild ? QAccessible::StaticText : QAccessible::ListItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // A part of another board gives -1, the answer Qt expects for an interface that is not a
    // child.
    int IndexIn(const ReviewBoardAccessible* board) const { return board == Board ? Part : -1; }

private:
    // Borrowed from Qt's cache, which frees the parts through it.
    const ReviewBoardAccessible* Board;
    int Part;
};

// The small board as a list: its places in the main board's order, then the roll.
class ReviewBoardAccessible : public QAccessibleWidget {
public:
    // Indexes below DiceChild are places and DiceChild itself is the roll, so the roll must stay
    // the last child.
    static constexpr int ChildCount = DiceChild + 1;

    explicit ReviewBoardAccessible(ReviewBoard* board)
        : QAccessibleWidget(board, QAccessible::List)
    {
    }

    // The parts have no object whose deletion would free them, so they are removed from Qt's cache
    // here. Parts is empty if no reader ever asked for a child.
    ~ReviewBoardAccessible() override
    {
        for (const QAccessible::Id id : Parts)
            QAccessible::deleteAccessibleInterface(id);
    }

    const ReviewBoard* Board() const { return static_cast<const ReviewBoard*>(widget()); }

    // The text is made from the board's present position at each call, so the same parts stay
    // right when another turn is chosen.
    QString PartText(int part) const
    {
        if (part == DiceChild)
            return DiceName(Board()->Roll);
        const BoardPlace place = PlaceAt(part);
        return PlaceName(Board()->Shown, place);
    }

    int childCount() const override { return ChildCount; }

    // The first valid request registers all the parts in order, which keeps a part's number equal
    // to its index in Parts. They then live as long as this list, and later calls only look them
    // up. An index out of range gives null.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= ChildCount)
            return nullptr;
        if (Parts.isEmpty())
            for (int part = 0; part < ChildCount; ++part)
                Parts.append(
                    QAccessible::registerAccessibleInterface(new ReviewBoardPart(this, part)));
        return QAccessible::accessibleInterface(Parts[index]);
    }

    // The cast gives null for a null pointer or an interface of another kind, and both end as -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const ReviewBoardPart*>(child);
        return part ? part->IndexIn(this) : -1;
    }

private:
    mutable QList<QAccessible::Id> Parts;
};

bool ReviewBoardPart::isValid() const { return Board->isValid(); }
QWindow* ReviewBoardPart::window() const { return Board->window(); }
QAccessibleInterface* ReviewBoardPart::parent() const
{
    return const_cast<ReviewBoardAccessible*>(Board);
}
QString ReviewBoardPart::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? Board->PartText(Part) : QString();
}
// A part reports the rectangle of the whole board, not that of its own place.
QRect ReviewBoardPart::rect() const { return Board->rect(); }

// Qt offers objects of many classes to a factory; null leaves the object to the others. The cast
// tells this board from any other PlayView, which comes with the same class name.
QAccessibleInterface* MakeReviewBoardAccessible(const QString& className, QObject* object)
{
    // The class has no meta-object of its own: Qt asks by its base's name.
    if (className == QLatin1String("gammon::PlayView"))
        if (auto* board = dynamic_cast<ReviewBoard*>(object))
            return new ReviewBoardAccessible(board);
    return nullptr;
}

}

QString PointsText(double points) { return QLocale().toString(points, 'f', 1); }

QString PercentText(double percent) { return QLocale().toString(percent, 'f', 1); }

QString VerdictWord(Verdict word)
{
    switch (word) {
    case Verdict::Best:
        return ReviewWindow::tr("отлично");
    case Verdict::Inaccuracy:
        return ReviewWindow::tr("неточность");
    case Verdict::Mistake:
        return ReviewWindow::tr("ошибка");
    case Verdict::Blunder:
        return ReviewWindow::tr("грубая ошибка");
    }
    return {};
}

QColor VerdictColour(Verdict word)
{
    switch (word) {
    case Verdict::Best:
        return {60, 200, 60};
    case Verdict::Inaccuracy:
        return {170, 170, 170};
    case Verdict::Mistake:
        return {240, 210, 40};
    case Verdict::Blunder:
        return {240, 70, 70};
    }
    return {};
}

// The minus is part of the text, so Loss is passed as a positive amount.
QString VerdictText(const Judgement& judgement)
{
    return ReviewWindow::tr("−%1 · %2")
        .arg(PointsText(judgement.Loss), VerdictWord(judgement.Word));
}

// Builds the widgets, replays the game, asks the coach about the human's plays and fills the table
// with what is known already. Row i of Turns is Played[i] throughout; Answered, ShowRow and
// UpdateChart all rely on it, so neither may be sorted or filtered alone.
ReviewWindow::ReviewWindow(const RecordedGame& game, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Painter(std::make_unique<TBoardPainter>())
    , Coach(std::make_unique<CoachWorker>())
{
    // Closing deletes the window, so whoever keeps a pointer to it needs one that clears itself,
    // such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frReview"));
    setWindowTitle(tr("Разбор партии"));
    Painter->LoadBackground(QStringLiteral("board"));

    // ChanceColumn must stay the last of the enum, as the column count comes from it. The header
    // labels follow the enum's order.
    Turns = new QTableWidget(0, ChanceColumn + 1, this);
    const QString chanceHeader = tr("Шансы, %");
    Turns->setHorizontalHeaderLabels({tr("Ход"), tr("Бросок"), tr("Ваш ход"), tr("Лучший ход"),
        tr("Потеря"), tr("Оценка"), chanceHeader});
    Turns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Turns->setSelectionBehavior(QAbstractItemView::SelectRows);
    Turns->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table; the arrows walk it.
    Turns->setTabKeyNavigation(false);
    Turns->verticalHeader()->hide();
    Turns->horizontalHeader()->setStretchLastSection(true);
    Turns->setAccessibleName(tr("Ваши ходы"));
    // A static local runs its initializer once, so opening several reviews installs the factory a
    // single time. It comes before the board is made, so that the first request for the board's
    // interface finds it.
    static const bool boardAccessible = [] {
        QAccessible::installFactory(MakeReviewBoardAccessible);
        return true;
    }();
    (void)boardAccessible;
    Board = new ReviewBoard(*Painter, this);
    Board->setFixedSize(TBoardPainter::PictureWidth / 2, TBoardPainter::PictureHeight / 2);
    Board->setAccessibleName(tr("Позиция хода"));

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(tr("Ваши шансы на победу после каждого хода, %"));
    ChanceLine = new QLineSeries;
    Errors = new QScatterSeries;
    Errors->setColor(VerdictColour(Verdict::Blunder));
    Errors->setMarkerSize(9);
    // The chart takes ownership of the series and axes, and the view takes the chart; ChanceLine
    // and Errors are borrowed pointers. Series and axes must both be in the chart before
    // attachAxis ties them together.
    chart->addSeries(ChanceLine);
    chart->addSeries(Errors);
    auto* turnAxis = new QValueAxis;
    turnAxis->setLabelFormat(QStringLiteral("%d"));
    // A tick on whole turns only: the default ticks fall between turns.
    turnAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from turn 1; UpdateChart sets the distance between them.
    turnAxis->setTickAnchor(1);
    auto* chanceAxis = new QValueAxis;
    chanceAxis->setRange(0, 100);
    chanceAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(turnAxis, Qt::AlignBottom);
    chart->addAxis(chanceAxis, Qt::AlignLeft);
    for (QAbstractSeries* series :
        {static_cast<QAbstractSeries*>(ChanceLine), static_cast<QAbstractSeries*>(Errors)}) {
        series->attachAxis(turnAxis);
        series->attachAxis(chanceAxis);
    }
    Chart = new QChartView(chart, this);
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumSize(360, 200);
    Chart->setAccessibleName(tr("График ваших шансов на победу"));
    Chart->setAccessibleDescription(
        tr("Шансы после каждого хода — в столбце «%1» таблицы ваших ходов.").arg(chanceHeader));
    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // Close has the reject role in a button box, so its click arrives as `rejected`.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // Escape closes it, as it does every window of the game.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(Turns, 1);
    top->addWidget(Board, 0, Qt::AlignTop);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(top, 1);
    rows->addWidget(Chart, 1);
    rows->addWidget(Summary);
    rows->addWidget(Buttons);

    // A rules name that isn't recognised is taken as the free rules. The coach must have the rules
    // before the first question, and the replay uses the same ones.
    const Rules rules = RulesNamed(game.Rules.toStdString()).value_or(Rules::Free);
    Coach->SetRules(rules);
    connect(Coach.get(), &CoachWorker::answered, this, &ReviewWindow::Answered);
    // A game taken up from a save the games record never saw starts where it was taken up. The
    // review ends at the first turn that doesn't follow from the start as recorded.
    const GameReplay replay = ReplayTurns(game.Turns, rules, game.StartBoard);
    if (game.StartBoard)
        TakenUpNote = tr(" · партия продолжена с сохранённой позиции");
    // Steps can be shorter than game.Turns when the replay stops early, so it bounds the loop.
    // Steps[i] belongs to Turns[i], the computer's turns included.
    for (std::size_t i = 0; i < replay.Steps.size(); ++i) {
        const RecordedTurn& turn = game.Turns[i];
        const GameReplay::Step& step = replay.Steps[i];
        if (turn.Mover != Side::Human)
            continue;
        // A roll that left no move was no choice: it is not judged, as the game's coach
        // doesn't judge it while it is played, and counts in no average.
        if (!turn.Moves.empty()) {
            // The question's id is mapped to the index this turn is about to take in Played, so
            // this must come before the push_back. With turns human, computer, human, the third is
            // stored under index 1, not 2.
            Asked[Coach->AskJudge(step.Before, step.Roll, turn.Moves)] = Played.size();
            ++Waiting;
        }
        Played.push_back({step.Before, step.Roll, turn.Moves, std::nullopt});
    }
    // Every cell gets an item here, since Answered writes to the items without checking that they
    // exist.
    Turns->setRowCount(static_cast<int>(Played.size()));
    for (std::size_t i = 0; i < Played.size(); ++i) {
        const Turn& turn = Played[i];
        const int row = static_cast<int>(i);
        Turns->setItem(row, TurnColumn, new QTableWidgetItem(QString::number(row + 1)));
        Turns->setItem(row, RollColumn,
            new QTableWidgetItem(
                QStringLiteral("%1-%2").arg(turn.Roll.Values[0]).arg(turn.Roll.Values[1])));
        Turns->setItem(row, PlayColumn, new QTableWidgetItem(PlayWords(turn.Before, turn.Moves)));
        // A turn without moves was not asked about, so its dash is final; the others show the
        // ellipsis until Answered replaces it.
        const QChar pending = turn.Moves.empty() ? Unknown : Waits;
        for (const int column : {BestColumn, LossColumn, WordColumn, ChanceColumn})
            Turns->setItem(row, column, new QTableWidgetItem(QString(pending)));
    }
    Turns->resizeColumnsToContents();
    // Connected before the first row is chosen below, so that this choice already fills the board.
    // The signal's first argument is the new row.
    connect(Turns, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
    UpdateSummary();
    resize(FitScreen(*this, QSize(760, 620)));
    if (!Played.empty())
        Turns->setCurrentCell(0, 0);
    // With nothing asked no answer will come to announce the end, so it is announced here. It is
    // queued because nobody can have connected to a window still being constructed.
    if (Waiting == 0)
        QMetaObject::invokeMethod(this, &ReviewWindow::Judged, Qt::QueuedConnection);
}

// Defined here because the header only declares TBoardPainter, and unique_ptr needs the complete
// type to delete it.
ReviewWindow::~ReviewWindow() = default;

// Takes one answer and brings the row, the board, the chart and the summary up to date. Erasing
// the id keeps Waiting equal to the number of entries in Asked, so an unknown or repeated id
// changes nothing and can't end the count early.
void ReviewWindow::Answered(const CoachAnswer& answer)
{
    const auto asked = Asked.find(answer.Request.Id);
    if (asked == Asked.end())
        return;
    const std::size_t index = asked->second;
    Asked.erase(asked);
    --Waiting;
    Turn& turn = Played[index];
    turn.Judged = answer.Judged;
    const int row = static_cast<int>(index);
    if (turn.Judged) {
        const Judgement& judged = *turn.Judged;
        // The best play is put into words from the position before the turn, the same one the
        // player's own moves are read against.
        Turns->item(row, BestColumn)->setText(PlayWords(turn.Before, judged.Best.Moves));
        Turns->item(row, LossColumn)->setText(PointsText(judged.Loss));
        // Chance is a fraction: 0.534 is written as 53.4 with the locale's decimal sign.
        Turns->item(row, ChanceColumn)->setText(PercentText(100.0 * judged.Chance));
        QTableWidgetItem* word = Turns->item(row, WordColumn);
        word->setText(VerdictWord(judged.Word));
        word->setBackground(VerdictColour(judged.Word));
        // The backgrounds are fixed colours, so the text is fixed too; a dark palette's light text
        // would be hard to read on them.
        word->setForeground(Qt::black);
    } else {
        for (const int column : {BestColumn, LossColumn, WordColumn, ChanceColumn})
            Turns->item(row, column)->setText(QString(Unknown));
    }
    // If the answer is for the turn on show, the board is drawn again to add the best play's
    // arrows. Answers for other rows leave it alone.
    if (Turns->currentRow() == row)
        ShowRow(row);
    UpdateChart();
    UpdateSummary();
    // The columns were sized for placeholders, so they are sized again once all the texts are in,
    // and before listeners hear of the end.
    if (Waiting == 0) {
        Turns->resizeColumnsToContents();
        emit Judged();
    }
}

// The row is -1 when the table has no current cell, and then the board keeps what it shows. Until
// the judgement comes just the player's own play is drawn; afterwards the best one goes before it
// in the list.
void ReviewWindow::ShowRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Played.size()))
        return;
    const Turn& turn = Played[static_cast<std::size_t>(row)];
    std::vector<ShownPlay> plays;
    if (turn.Judged)
        plays.push_back({turn.Judged->Best.Moves, JudgedBestArrow, 4});
    plays.push_back({turn.Moves, JudgedMadeArrow, 3});
    // The constructor makes Board a ReviewBoard, though the header declares the base type. Going
    // through ShowTurn also keeps the reader's copy in step with the picture.
    static_cast<ReviewBoard*>(Board)->ShowTurn(turn, plays);
    Board->setAccessibleName(tr("Позиция перед ходом %1").arg(row + 1));
}

// Both series are rebuilt from Played at each answer, so the order in which answers come doesn't
// matter. A turn not judged gives no point, and the line runs straight from the judged turn before
// it to the one after.
void ReviewWindow::UpdateChart()
{
    QList<QPointF> line;
    QList<QPointF> errors;
    for (std::size_t i = 0; i < Played.size(); ++i) {
        if (!Played[i].Judged)
            continue;
        const QPointF point(static_cast<double>(i + 1), 100.0 * Played[i].Judged->Chance);
        line.append(point);
        // An inaccuracy stays on the line without a marker; mistakes and blunders share the one
        // marker colour.
        if (Played[i].Judged->Word == Verdict::Mistake
            || Played[i].Judged->Word == Verdict::Blunder)
            errors.append(point);
    }
    ChanceLine->replace(line);
    Errors->replace(errors);
    const auto axes = Chart->chart()->axes(Qt::Horizontal);
    if (auto* turnAxis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front())) {
        const auto turns = static_cast<qreal>(Played.size());
        // The range ends at 2 or later, because with a single turn it would run from 1 to 1 and
        // have no width. The interval keeps long games legible: 30 turns give ceil(2.5) = 3 and
        // ticks at 1, 4, 7 and so on, while 12 turns or fewer have one each.
        turnAxis->setRange(1, std::max<qreal>(2, turns));
        turnAxis->setTickInterval(std::max<qreal>(1, std::ceil(turns / 12)));
    }
}

void ReviewWindow::UpdateSummary()
{
    // Indexed by the value of Verdict, so the enum must run from 0 to 3 as Best, Inaccuracy,
    // Mistake, Blunder, the order of the four numbers in the text.
    int counts[4] = {0, 0, 0, 0};
    double total = 0.0;
    int judged = 0;
    for (const Turn& turn : Played) {
        if (!turn.Judged)
            continue;
        ++counts[static_cast<int>(turn.Judged->Word)];
        total += turn.Judged->Loss;
        ++judged;
    }
    // The average is over judged turns alone: losses of 1.0 and 4.0 beside a turn without a move
    // give 5.0 / 2 = 2.5. Before the first judgement a dash stands in for a division by zero.
    const QString average = judged ? PointsText(total / judged) : QString(Unknown);
    Summary->setText(tr("Отлично: %1 · неточностей: %2 · ошибок: %3 · грубых ошибок: %4 · "
                        "средняя потеря за ход: %5")
                         .arg(counts[0])
                         .arg(counts[1])
                         .arg(counts[2])
                         .arg(counts[3])
                         .arg(average)
        + TakenUpNote);
}

}
