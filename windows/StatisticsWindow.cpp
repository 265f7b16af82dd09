// StatisticsWindow: the player's record, its chart and the games kept.
#include "windows/StatisticsWindow.h"

#include "ai/Levels.h"
#include "store/GameRecorder.h"
#include "windows/ReviewWindow.h"
#include "windows/ScreenFit.h"

#include <algorithm>
#include <string>

#include <QAbstractButton>
#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace gammon {

namespace {

// Builds a dialog of two tabs and fills it from the answers of a recorder. Refresh only sends the
// requests; ShowStatistics and ShowGames rewrite the tables when the recorder's signals come. Rows
// holds the list GamesTable was last filled from, so a row number of the table indexes it directly
// for a double click or an export. The recorder may be null: each call to it is guarded, again
// after a question or a file dialog has been open. Those boxes are opened without waiting and
// delete themselves on closing.
QString LevelText(const std::string& name)
{
    // Null when no level bears the name; the name is then shown as it was stored.
    const LevelRow* row = LevelNamed(name);
    return row ? QCoreApplication::translate("Level", row->Label) : QString::fromStdString(name);
}

// The stored names are compared with what RulesName gives, so a spelling changed there is followed
// here. A name that matches neither is shown as it stands.
QString RulesText(const std::string& name)
{
    if (name == RulesName(Rules::Standard))
        return StatisticsWindow::tr("стандартное");
    if (name == RulesName(Rules::Free))
        return StatisticsWindow::tr("свободное");
    return QString::fromStdString(name);
}

QString ResultText(GameResult result)
{
    switch (result) {
    case GameResult::Won:
        return StatisticsWindow::tr("выигрыш");
    case GameResult::Lost:
        return StatisticsWindow::tr("проигрыш");
    case GameResult::Abandoned:
        return StatisticsWindow::tr("брошена");
    case GameResult::Unfinished:
        return StatisticsWindow::tr("идёт");
    }
    // Reached only by a value outside the four cases, which leaves the cell blank. With no default
    // label, a compiler can warn of an enumerator left out.
    return {};
}

// A group none of whose plays the coach judged: a dash, in any language.
const QString NoLoss = QString(QChar(0x2014));

// The headers fix the number of columns; the table starts without rows, and its filler sets their
// number before calling SetRow.
QTableWidget* MakeTable(const QStringList& headers, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table; the arrows walk it.
    table->setTabKeyNavigation(false);
    return table;
}

// Counts, from column `firstNumber` on, stand to the right.
void SetRow(QTableWidget* table, int row, const QStringList& cells, int firstNumber)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (column >= firstNumber)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes the item over and deletes the one it replaces, so refilling a row leaks
        // nothing. The row must exist already: setItem doesn't add rows.
        table->setItem(row, column, item);
    }
}

}

// Makes the two pages, then the tabs and the connections. Every widget has a parent that frees it,
// so the public pointers live as long as the window.
StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frStatistics"));
    setWindowTitle(tr("Статистика"));

    auto* record = new QWidget(this);
    GroupTable
        = MakeTable({tr("Уровень"), tr("Правило"), tr("Сыграно"), tr("Выиграно"), tr("% побед"),
                        tr("Серия побед"), tr("Лучшая серия"), tr("Потеря за ход")},
            record);
    // Nothing to choose, but the keyboard walks it, and a screen reader with it.
    GroupTable->setSelectionMode(QAbstractItemView::NoSelection);
    GroupTable->setAccessibleName(tr("Итоги по уровням и правилам"));
    LossText = new QLabel(record);
    LossText->setWordWrap(true);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(tr("Процент побед в последних %1 партиях").arg(ChartWindow));
    Series = new QLineSeries(chart);
    // A marker on each point: a line of one point draws nothing.
    Series->setPointsVisible(true);
    // The chart takes the series over. Both the series and the axes must be in the chart before
    // attachAxis can tie them together below.
    chart->addSeries(Series);
    GamesAxis = new QValueAxis(chart);
    const QString gameHeader = tr("Партия");
    GamesAxis->setTitleText(gameHeader);
    GamesAxis->setLabelFormat(QStringLiteral("%d"));
    auto* percentAxis = new QValueAxis(chart);
    percentAxis->setRange(0, 100);
    // Six ticks over 0 to 100 fall on 0, 20, 40, 60, 80 and 100, so the whole-number labels are
    // exact.
    percentAxis->setTickCount(6);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(GamesAxis, Qt::AlignBottom);
    chart->addAxis(percentAxis, Qt::AlignLeft);
    Series->attachAxis(GamesAxis);
    Series->attachAxis(percentAxis);
    Chart = new QChartView(chart, record);
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumHeight(220);
    Chart->setAccessibleName(tr("График процента побед"));
    ChartTable = MakeTable({gameHeader, tr("% побед")}, record);
    ChartTable->setAccessibleName(tr("Точки графика процента побед"));
    Chart->setAccessibleDescription(tr("Точки графика — в таблице рядом с ним."));
    ClearButton = new QPushButton(tr("Очистить статистику"), record);
    // A dialog's push buttons are auto-default unless told otherwise: Enter with the focus here
    // would press this one. Turned off, Enter goes to CloseButton, the default.
    ClearButton->setAutoDefault(false);

    auto* recordRows = new QVBoxLayout(record);
    // Spare height is shared one to two between this table and the chart's row; the text and the
    // button get none.
    recordRows->addWidget(GroupTable, 1);
    recordRows->addWidget(LossText);
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(Chart, 1);
    chartRow->addWidget(ChartTable);
    recordRows->addLayout(chartRow, 2);
    recordRows->addWidget(ClearButton, 0, Qt::AlignLeft);

    auto* games = new QWidget(this);
    GamesTable
        = MakeTable({tr("Дата"), tr("Уровень"), tr("Правило"), tr("Итог"), tr("Ходов")}, games);
    GamesTable->setToolTip(tr("Двойной щелчок открывает партию для разбора."));
    GamesTable->setAccessibleName(tr("Сыгранные партии"));
    // The result takes the room left, so that the count of turns stays beside it.
    GamesTable->horizontalHeader()->setStretchLastSection(false);
    // 3 is the place of the result among the headers above and must move with it.
    GamesTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    ExportButton = new QPushButton(tr("Экспорт…"), games);
    ExportButton->setAutoDefault(false);
    ExportButton->setEnabled(false);
    ExportButton->setToolTip(tr("Записать выбранную партию в файл .mat для программ анализа"));
    auto* gamesRows = new QVBoxLayout(games);
    gamesRows->addWidget(GamesTable, 1);
    gamesRows->addWidget(ExportButton, 0, Qt::AlignLeft);

    Tabs = new QTabWidget(this);
    Tabs->addTab(record, tr("Статистика"));
    Tabs->addTab(games, tr("Партии"));
    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setDefault(true);
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(Tabs, 1);
    rows->addWidget(CloseButton, 0, Qt::AlignRight);
    resize(FitScreen(*this, QSize(760, 560)));

    connect(ClearButton, &QPushButton::clicked, this, &StatisticsWindow::ClearClick);
    connect(ExportButton, &QPushButton::clicked, this, &StatisticsWindow::ExportClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(GamesTable, &QTableWidget::cellDoubleClicked, this, &StatisticsWindow::RowChosen);
    connect(GamesTable, &QTableWidget::itemSelectionChanged, this,
        [this] { ExportButton->setEnabled(!GamesTable->selectedItems().isEmpty()); });
    // Puts the window in its empty state before any answer: no rows, the text for no games, and an
    // axis from 1 to 2.
    ShowStatistics({}, {});
}

// Sends no request itself; Refresh does that.
void StatisticsWindow::SetRecorder(GameRecorder* recorder)
{
    // The former recorder must still exist here. Cutting its connections keeps its late answers
    // out, and keeps a recorder set twice from being answered twice.
    if (Recorder)
        disconnect(Recorder, nullptr, this, nullptr);
    Recorder = recorder;
    // A game asked of the former recorder is no longer awaited, so an equal id from the new one
    // isn't taken for it.
    ReviewId = 0;
    if (!Recorder)
        return;
    connect(Recorder, &GameRecorder::StatisticsReady, this, &StatisticsWindow::ShowStatistics);
    connect(Recorder, &GameRecorder::GamesListed, this, &StatisticsWindow::ShowGames);
    connect(Recorder, &GameRecorder::GameRead, this, &StatisticsWindow::GameRead);
    connect(Recorder, &GameRecorder::Exported, this, &StatisticsWindow::Exported);
    connect(Recorder, &GameRecorder::Cleared, this, [this](bool done) {
        if (!done)
            Warn(tr("Статистику не удалось очистить."));
        // Asked again after a failure too, so that the tables show what the recorder still has.
        Refresh();
    });
}

void StatisticsWindow::Refresh()
{
    if (!Recorder)
        return;
    Recorder->AskStatistics(ChartWindow);
    Recorder->AskGames();
}

void StatisticsWindow::ShowStatistics(
    const Statistics& statistics, const std::vector<double>& series)
{
    GroupTable->setRowCount(static_cast<int>(statistics.Groups.size()));
    int row = 0;
    for (const GroupStatistics& group : statistics.Groups) {
        // With nothing played the percentage is left blank rather than shown as 0. The first two
        // columns are words, so the right alignment starts at column 2.
        SetRow(GroupTable, row++,
            {LevelText(group.Level), RulesText(group.Rules), QString::number(group.Played),
                QString::number(group.Won),
                group.Played > 0 ? PercentText(group.WonPercent) : QString(),
                QString::number(group.CurrentStreak), QString::number(group.LongestStreak),
                group.AverageLoss ? PointsText(*group.AverageLoss) : NoLoss},
            2);
    }
    if (statistics.Groups.empty())
        LossText->setText(tr("Сыгранных партий пока нет."));
    else if (statistics.AverageLoss)
        LossText->setText(
            tr("Средняя потеря за ход по оценке тренера: %1 очка (оценено ходов: %2).")
                .arg(PointsText(*statistics.AverageLoss))
                .arg(statistics.JudgedPlays));
    else
        LossText->setText(tr("Тренер ещё не оценивал ходы."));

    QList<QPointF> points;
    ChartTable->setRowCount(static_cast<int>(series.size()));
    for (size_t i = 0; i < series.size(); ++i) {
        // Games are numbered from 1: a series of 50 and 60 gives the points (1, 50) and (2, 60).
        points.append(QPointF(static_cast<double>(i + 1), series[i]));
        SetRow(
            ChartTable, static_cast<int>(i), {QString::number(i + 1), PercentText(series[i])}, 0);
    }
    Series->replace(points);
    // The upper end is at least 2, since a series of one point or none would leave the axis
    // without width.
    GamesAxis->setRange(1, std::max<double>(2, static_cast<double>(series.size())));
    // One tick per point from 2 up to 11: 5 points give ticks at 1 to 5, while 21 points give 11
    // ticks, two games apart.
    GamesAxis->setTickCount(std::clamp(static_cast<int>(series.size()), 2, 11));
}

void StatisticsWindow::ShowGames(const std::vector<GameRow>& rows)
{
    Rows = rows;
    // A selection is kept by row number and would otherwise pass to whichever game now stands in
    // that row.
    GamesTable->clearSelection();
    GamesTable->setRowCount(static_cast<int>(Rows.size()));
    int row = 0;
    for (const GameRow& game : Rows) {
        SetRow(GamesTable, row++,
            {game.Started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                LevelText(game.Level.toStdString()), RulesText(game.Rules.toStdString()),
                ResultText(game.Result), QString::number(game.Turns)},
            4);
    }
    // The table's current row can outlast its selection, and ExportClick goes by the current row;
    // the button waits for a row of the new list to be selected.
    ExportButton->setEnabled(false);
}

void StatisticsWindow::ClearClick()
{
    auto* question = new QMessageBox(QMessageBox::Question, windowTitle(),
        tr("Удалить все сыгранные партии и статистику? Это нельзя отменить."),
        QMessageBox::Yes | QMessageBox::No, this);
    QAbstractButton* yes = question->button(QMessageBox::Yes);
    yes->setText(tr("Да"));
    question->button(QMessageBox::No)->setText(tr("Нет"));
    // Enter and Esc both mean No, so a stray key deletes nothing.
    question->setDefaultButton(QMessageBox::No);
    question->setEscapeButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The recorder is looked at when the answer comes, as it may have been changed while the
    // question was open. The tables are refreshed later, by its Cleared signal.
    connect(question, &QMessageBox::finished, this, [this, question, yes] {
        if (question->clickedButton() == yes && Recorder)
            Recorder->ClearGames();
    });
    question->open();
}

// The date is local, as in GamesTable: a game begun at 23:30 UTC bears the next day's date at
// UTC+3. Games of one day are offered the same name.
QString StatisticsWindow::ExportName(const GameRow& row)
{
    return QStringLiteral("game-%1.mat")
        .arg(row.Started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
}

QString StatisticsWindow::ExportFolder()
{
    // A dialog asked to open in a folder that isn't there opens in the working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that doesn't exist, so the name alone isn't enough.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void StatisticsWindow::ExportClick()
{
    const int row = GamesTable->currentRow();
    if (!Recorder || row < 0 || row >= static_cast<int>(Rows.size()))
        return;
    // A copy, and only its id goes into the handler: ShowGames may replace Rows while the dialog
    // is open, and the row number would then mean another game.
    const GameRow game = Rows[static_cast<size_t>(row)];
    auto* dialog = new QFileDialog(
        this, tr("Экспорт партии"), ExportFolder(), tr("Партии для программ анализа (*.mat)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(ExportName(game));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this, id = game.Id](const QString& path) {
        if (Recorder && !path.isEmpty())
            Recorder->AskExport(id, path);
    });
    dialog->open();
}

// Only a failure is told; a written file passes in silence.
void StatisticsWindow::Exported(bool written, const QString& path)
{
    if (!written)
        Warn(tr("Партию не удалось записать в файл «%1».").arg(QDir::toNativeSeparators(path)));
}

void StatisticsWindow::RowChosen(int row)
{
    if (!Recorder || row < 0 || row >= static_cast<int>(Rows.size()))
        return;
    // Set before asking, so that the answer is recognised however soon it comes. A second double
    // click overwrites it, and only the later game is opened.
    ReviewId = Rows[static_cast<size_t>(row)].Id;
    Recorder->AskGame(ReviewId);
}

void StatisticsWindow::GameRead(const std::optional<RecordedGame>& game)
{
    // The recorder answers every window that asks: only the game asked for here is taken.
    if (ReviewId == 0 || !game || game->Id != ReviewId)
        return;
    // Cleared before the signal, so that a repeated answer, even one arriving while the slots run,
    // doesn't open the game again.
    ReviewId = 0;
    emit ReviewAsked(*game);
}

void StatisticsWindow::Warn(const QString& text)
{
    // On the heap because open() returns at once and the box outlives this call.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}
