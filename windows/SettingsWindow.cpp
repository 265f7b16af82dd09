// SettingsWindow: the level of the next game and the options, each applied and remembered as
// soon as it is changed.
#include "windows/SettingsWindow.h"

#include "ai/Levels.h"

#include <algorithm>
#include <array>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace gammon {

namespace {

// Where Qt's combo box is named by its value (Linux leaves the name to the label), the level's
// is named by its accessible name, and its choice is its value.
class LevelBoxAccessible : public QAccessibleWidget {
public:
    explicit LevelBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The list that opens, as Qt's own combo box has it.
    int childCount() const override { return 1; }
    // The child is the popup's list view, which has an accessible interface of its own. Qt looks
    // it up, so nothing is owned here.
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    // Compared by the object behind the interface; null or a foreign interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Box()->view() ? 0 : -1;
    }

    // Opening the list is added to the widget's own actions. A name offered here must be handled
    // in doAction, which passes the rest to the base class.
    QStringList actionNames() const override
    {
        return QStringList {showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Shared by the constructor and the factory, so that the name set and the name looked for can't
// drift apart.
constexpr char LevelBoxName[] = "LevelBox";

// The object name limits this to the level's box; other combo boxes get null and keep Qt's own
// interface. The name must therefore be set before anything asks for the box's interface.
QAccessibleInterface* MakeLevelBoxAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object->objectName() == LevelBoxName)
        return new LevelBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

}

// CustomizeWindowHint turns off the default title bar hints, so the window has the ones listed and
// no others. The level is not part of Options: Chosen and SetOptions leave LevelBox alone.
SettingsWindow::SettingsWindow(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frSettings"));
    setWindowTitle(tr("Настройки"));

    static const bool named = [] {
        QAccessible::installFactory(MakeLevelBoxAccessible);
        return true;
    }();
    (void)named;
    LevelBox = new QComboBox(this);
    LevelBox->setObjectName(QLatin1String(LevelBoxName));
    // Items follow the order of Levels(), so an index in the box is an index in that table.
    for (const LevelRow& row : Levels())
        LevelBox->addItem(QCoreApplication::translate("Level", row.Label));
    LevelBox->setToolTip(tr("Сила компьютера. Выбранная действует со следующей партии."));
    LevelBox->setAccessibleName(tr("Уровень"));
    StandardBox = new QCheckBox(tr("Стандартное правило: играть оба кубика, если можно,\n"
                                   "а если только один — больший (со следующей партии)"),
        this);

    MovableBox = new QCheckBox(tr("Отмечать шашки, которыми можно ходить"), this);
    TargetsBox = new QCheckBox(tr("Отмечать, куда можно поставить взятую шашку"), this);
    NumbersBox = new QCheckBox(tr("Номера пунктов по краям доски"), this);
    ConfirmBox
        = new QCheckBox(tr("Подтверждать конец хода щелчком по кубикам, Enter или пробелом"), this);
    JudgeBox = new QCheckBox(tr("Оценивать мои ходы"), this);
    ChancesBox = new QCheckBox(tr("Показывать шансы на победу"), this);
    ReviewButton = new QPushButton(tr("Разбор партии"), this);
    // In a dialog a push button is auto-default unless told otherwise and would take Enter while
    // it has the focus. With this off here and below, Enter goes to the default button, Close.
    ReviewButton->setAutoDefault(false);
    StatisticsButton = new QPushButton(tr("Статистика"), this);
    StatisticsButton->setAutoDefault(false);
    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setDefault(true);

    auto* game = new QGroupBox(tr("Следующая партия"), this);
    auto* gameRows = new QFormLayout(game);
    auto* levelLabel = new QLabel(tr("Уровень:"), game);
    levelLabel->setBuddy(LevelBox);
    gameRows->addRow(levelLabel, LevelBox);
    gameRows->addRow(StandardBox);
    auto* help = new QGroupBox(tr("Подсказки и ход"), this);
    auto* helpRows = new QVBoxLayout(help);
    helpRows->addWidget(MovableBox);
    helpRows->addWidget(TargetsBox);
    helpRows->addWidget(NumbersBox);
    helpRows->addWidget(ConfirmBox);
    auto* coach = new QGroupBox(tr("Тренер"), this);
    auto* coachRows = new QVBoxLayout(coach);
    coachRows->addWidget(JudgeBox);
    coachRows->addWidget(ChancesBox);
    coachRows->addWidget(ReviewButton, 0, Qt::AlignLeft);
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(game);
    rows->addWidget(help);
    rows->addWidget(coach);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatisticsButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    rows->addLayout(buttons);
    // Done after the layouts are filled, as the size hint depends on them. It also gives
    // MoveBeside a true size before the window is first shown.
    setFixedSize(sizeHint());

    // `toggled` also fires when code changes a box, not just on a click, which is why SetOptions
    // has to block it.
    for (QCheckBox* box :
        {MovableBox, TargetsBox, NumbersBox, ConfirmBox, StandardBox, JudgeBox, ChancesBox})
        connect(box, &QCheckBox::toggled, this, &SettingsWindow::OptionsChanged);
    connect(ReviewButton, &QPushButton::clicked, this, &SettingsWindow::ReviewAsked);
    // Accepting hides the dialog without deleting it, so it can be opened again with its boxes as
    // they were.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(StatisticsButton, &QPushButton::clicked, this, &SettingsWindow::StatisticsAsked);
}

// Starts from a default Options and fills in the fields that have a check box.
Options SettingsWindow::Chosen() const
{
    Options options;
    options.MarkMovable = MovableBox->isChecked();
    options.MarkTargets = TargetsBox->isChecked();
    options.PointNumbers = NumbersBox->isChecked();
    options.ConfirmTurnEnd = ConfirmBox->isChecked();
    options.JudgePlays = JudgeBox->isChecked();
    options.ShowChances = ChancesBox->isChecked();
    options.NextRules = StandardBox->isChecked() ? Rules::Standard : Rules::Free;
    return options;
}

void SettingsWindow::SetOptions(const Options& options)
{
    // The blockers last until the function returns. Without them the first box to change would
    // emit OptionsChanged while the later ones still held old values, and a listener calling
    // Chosen would read a mixture and take it for the player's choice.
    const QSignalBlocker blockers[] = {QSignalBlocker(MovableBox), QSignalBlocker(TargetsBox),
        QSignalBlocker(NumbersBox), QSignalBlocker(ConfirmBox), QSignalBlocker(StandardBox),
        QSignalBlocker(JudgeBox), QSignalBlocker(ChancesBox)};
    MovableBox->setChecked(options.MarkMovable);
    TargetsBox->setChecked(options.MarkTargets);
    NumbersBox->setChecked(options.PointNumbers);
    ConfirmBox->setChecked(options.ConfirmTurnEnd);
    StandardBox->setChecked(options.NextRules == Rules::Standard);
    JudgeBox->setChecked(options.JudgePlays);
    ChancesBox->setChecked(options.ShowChances);
}

// Without a screen the window stays where it is.
void SettingsWindow::MoveBeside(const QWidget& window, const QRect& board)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // Not shown yet, the window's frame is not known: it is taken to be as wide as the main
    // window's.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // With the main window 816 by 639 outside and 800 by 600 inside, a dialog of 400 by 500 is
    // counted as 416 by 539.
    const QSize frame
        = size() + QSize(outer.width() - inner.width(), outer.height() - inner.height());
    move(SettingsPlace(frame, board, outer, screen->availableGeometry()));
}

// All rectangles must be in the same screen coordinates. The places are tried in order of
// preference: right of the window, left of it, below the board, above the window.
QPoint SettingsPlace(QSize frame, const QRect& board, const QRect& window, const QRect& screen)
{
    // Moves a span of `length` back into the room. On a screen from 0 to 1920, a width of 400 at
    // 1700 moves to 1520. A span longer than the room starts at `first`, so its beginning, with
    // the title bar, stays visible.
    const auto within = [](int at, int length, int first, int room) {
        return std::max(first, std::min(at, first + room - length));
    };
    const int y = within(window.top(), frame.height(), screen.top(), screen.height());
    const int x = within(window.left(), frame.width(), screen.left(), screen.width());
    // QRect's right() and bottom() are the last pixels inside, hence the + 1; a place to the left
    // or above subtracts the full size instead. The third place starts under the board, not under
    // the window, so it may cover what lies below the board.
    const std::array<QPoint, 4> places
        = {QPoint(window.right() + 1, y), QPoint(window.left() - frame.width(), y),
            QPoint(x, board.bottom() + 1), QPoint(x, window.top() - frame.height())};
    for (const QPoint place : places) {
        const QRect shown(place, frame);
        if (screen.contains(shown) && !shown.intersects(board))
            return place;
    }
    // Moved onto the screen, each place hides some of the board: the least wins.
    QPoint best;
    // -1 means that no place has been measured yet, so the first one is taken whatever it hides.
    int hidden = -1;
    for (const QPoint place : places) {
        const QPoint onScreen(within(place.x(), frame.width(), screen.left(), screen.width()),
            within(place.y(), frame.height(), screen.top(), screen.height()));
        const QRect covered = QRect(onScreen, frame).intersected(board);
        const int area = covered.isEmpty() ? 0 : covered.width() * covered.height();
        // Strictly less, so that of two places hiding the same area the earlier, preferred one
        // stays.
        if (hidden < 0 || area < hidden) {
            best = onScreen;
            hidden = area;
        }
    }
    return best;
}

}
