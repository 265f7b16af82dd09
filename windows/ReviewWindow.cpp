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

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace gammon {

namespace {

// Written where a judgement has not come yet, and where none could be made.
constexpr QChar Waits(0x2026);
constexpr QChar Unknown(0x2014);

QString LossText(double loss) { return QString::number(loss, 'f', 1); }

}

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

QString VerdictText(const Judgement& judgement)
{
    return ReviewWindow::tr("−%1 · %2").arg(LossText(judgement.Loss), VerdictWord(judgement.Word));
}

ReviewWindow::ReviewWindow(const RecordedGame& game, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Painter(std::make_unique<TBoardPainter>())
    , Coach(std::make_unique<CoachWorker>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frReview"));
    setWindowTitle(tr("Разбор партии"));
    Painter->LoadBackground(QStringLiteral("board"));

    Turns = new QTableWidget(0, 6, this);
    Turns->setHorizontalHeaderLabels(
        {tr("Ход"), tr("Бросок"), tr("Ваш ход"), tr("Лучший ход"), tr("Потеря"), tr("Оценка")});
    Turns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Turns->setSelectionBehavior(QAbstractItemView::SelectRows);
    Turns->setSelectionMode(QAbstractItemView::SingleSelection);
    Turns->verticalHeader()->hide();
    Turns->horizontalHeader()->setStretchLastSection(true);
    Turns->setAccessibleName(tr("Ваши ходы"));
    Board = new PlayView(*Painter, this);
    Board->setFixedSize(TBoardPainter::PictureWidth / 2, TBoardPainter::PictureHeight / 2);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(tr("Ваши шансы на победу после каждого хода, %"));
    ChanceLine = new QLineSeries;
    Errors = new QScatterSeries;
    Errors->setColor(VerdictColour(Verdict::Blunder));
    Errors->setMarkerSize(9);
    chart->addSeries(ChanceLine);
    chart->addSeries(Errors);
    auto* turnAxis = new QValueAxis;
    turnAxis->setLabelFormat(QStringLiteral("%d"));
    // A tick on whole turns only: the default ticks fall between turns.
    turnAxis->setTickType(QValueAxis::TicksDynamic);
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
    Summary = new QLabel(this);
    Summary->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Turns, 1);
    top->addWidget(Board, 0, Qt::AlignTop);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(top, 1);
    rows->addWidget(Chart, 1);
    rows->addWidget(Summary);

    const Rules rules = RulesNamed(game.Rules.toStdString()).value_or(Rules::Free);
    Coach->SetRules(rules);
    connect(Coach.get(), &CoachWorker::answered, this, &ReviewWindow::Answered);
    // The review ends at the first turn that doesn't follow from the start as recorded: a game
    // whose earlier turns were never kept (taken up from a save the games record never saw)
    // can't be replayed.
    const GameReplay replay = ReplayTurns(game.Turns, rules);
    for (std::size_t i = 0; i < replay.Steps.size(); ++i) {
        const RecordedTurn& turn = game.Turns[i];
        const GameReplay::Step& step = replay.Steps[i];
        if (turn.Mover == Side::Human) {
            Asked[Coach->AskJudge(step.Before, step.Roll, turn.Moves)] = Played.size();
            Played.push_back({step.Before, step.Roll, turn.Moves, std::nullopt});
        }
    }
    Waiting = static_cast<int>(Played.size());
    Turns->setRowCount(static_cast<int>(Played.size()));
    for (std::size_t i = 0; i < Played.size(); ++i) {
        const Turn& turn = Played[i];
        const int row = static_cast<int>(i);
        Turns->setItem(row, TurnColumn, new QTableWidgetItem(QString::number(row + 1)));
        Turns->setItem(row, RollColumn,
            new QTableWidgetItem(
                QStringLiteral("%1-%2").arg(turn.Roll.Values[0]).arg(turn.Roll.Values[1])));
        Turns->setItem(row, PlayColumn, new QTableWidgetItem(PlayWords(turn.Moves)));
        for (const int column : {BestColumn, LossColumn, WordColumn})
            Turns->setItem(row, column, new QTableWidgetItem(QString(Waits)));
    }
    Turns->resizeColumnsToContents();
    connect(Turns, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
    UpdateSummary();
    resize(FitScreen(*this, QSize(760, 620)));
    if (!Played.empty())
        Turns->setCurrentCell(0, 0);
    if (Waiting == 0)
        QMetaObject::invokeMethod(this, &ReviewWindow::Judged, Qt::QueuedConnection);
}

ReviewWindow::~ReviewWindow() = default;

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
        Turns->item(row, BestColumn)->setText(PlayWords(judged.Best.Moves));
        Turns->item(row, LossColumn)->setText(LossText(judged.Loss));
        QTableWidgetItem* word = Turns->item(row, WordColumn);
        word->setText(VerdictWord(judged.Word));
        word->setBackground(VerdictColour(judged.Word));
        word->setForeground(Qt::black);
    } else {
        for (const int column : {BestColumn, LossColumn, WordColumn})
            Turns->item(row, column)->setText(QString(Unknown));
    }
    if (Turns->currentRow() == row)
        ShowRow(row);
    UpdateChart();
    UpdateSummary();
    if (Waiting == 0) {
        Turns->resizeColumnsToContents();
        emit Judged();
    }
}

void ReviewWindow::ShowRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Played.size()))
        return;
    const Turn& turn = Played[static_cast<std::size_t>(row)];
    std::vector<ShownPlay> plays;
    if (turn.Judged)
        plays.push_back({turn.Judged->Best.Moves, JudgedBestArrow, 4});
    plays.push_back({turn.Moves, JudgedMadeArrow, 3});
    Board->Show(turn.Before, turn.Roll, plays);
}

void ReviewWindow::UpdateChart()
{
    QList<QPointF> line;
    QList<QPointF> errors;
    for (std::size_t i = 0; i < Played.size(); ++i) {
        if (!Played[i].Judged)
            continue;
        const QPointF point(static_cast<double>(i + 1), 100.0 * Played[i].Judged->Chance);
        line.append(point);
        if (Played[i].Judged->Word == Verdict::Mistake
            || Played[i].Judged->Word == Verdict::Blunder)
            errors.append(point);
    }
    ChanceLine->replace(line);
    Errors->replace(errors);
    const auto axes = Chart->chart()->axes(Qt::Horizontal);
    if (auto* turnAxis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front())) {
        const auto turns = static_cast<qreal>(Played.size());
        turnAxis->setRange(1, std::max<qreal>(2, turns));
        turnAxis->setTickInterval(std::max<qreal>(1, std::ceil(turns / 12)));
    }
}

void ReviewWindow::UpdateSummary()
{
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
    const QString average = judged ? LossText(total / judged) : QString(Unknown);
    Summary->setText(tr("Отлично: %1 · неточностей: %2 · ошибок: %3 · грубых ошибок: %4 · "
                        "средняя потеря за ход: %5")
                         .arg(counts[0])
                         .arg(counts[1])
                         .arg(counts[2])
                         .arg(counts[3])
                         .arg(average));
}

}
