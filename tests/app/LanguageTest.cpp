// The interface in the desktop's language: Russian texts for a Russian locale, English for any
// other, each fitting where it is shown.
#include "app/Language.h"

#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "tests/app/FailingAllocation.h"
#include "tests/app/FormTest.h"
#include "tests/app/UrlCatcher.h"
#include "tests/app/WindowTexts.h"
#include "windows/Site.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace testing_app;

namespace {

// Every text the windows show, as the user reads it.
struct Texts {
    const char* title;
    const char* stripTip;
    const char* newGame;
    const char* about;
    const char* aboutTitle;
    const char* aboutCaption;
    const char* site;
    const char* whiteWins;
    const char* blackWins;
    // With the kept file's name; with the folder's name.
    const char* savedGameLost;
    const char* saveFailed;
    // The program's --help.
    const char* help[4];
    const char* takeBack;
    const char* newGameQuestion;
    const char* yes;
    const char* no;
    // Followed by the address.
    const char* noBrowser;
    // The one line on stderr when the program can't start, with empty DISPLAY, WAYLAND_DISPLAY
    // and QT_QPA_PLATFORM; the start of it when the dark checker's picture is missing.
    const char* noDisplay;
    const char* pictureMissing;
    // The level control's two items and its tooltip.
    const char* levels[3];
};

const Texts Russian = {"Нарды Orvik 1.2", "Нажмите для перехода на сайт мобильных игр",
    "новая партия", "о программе", "О программе", "Нарды Orvik 1.2",
    "Сайт программы:", "БЕЛЫЕ ВЫИГРАЛИ", "ЧЁРНЫЕ ВЫИГРАЛИ",
    "Сохранённую партию не удалось восстановить: файл повреждён. Файл оставлен как «%1». "
    "Начата новая партия, она сохраняется как обычно. Старый файл можно удалить.",
    "Не удалось сохранить партию: папку «%1» не удаётся создать. Пока это так, партия не "
    "сохраняется; игра продолжается.\n\nПроверьте, что на её пути нет файла с тем же именем. "
    "Игра попробует снова после следующего хода и при закрытии окна и скажет, когда "
    "сохранение заработает.",
    {"Нарды Orvik 1.2", "показать эту справку",
        "начать новую партию, не восстанавливая сохранённую",
        "вывести партию, с которой игра начинает, в виде файла сохранения"},
    "вернуть ход", "Начать новую партию?", "Да", "Нет",
    "Не удалось открыть сайт в браузере. Адрес сайта:\n",
    "gammon: не удаётся открыть окно: нет доступного дисплея (DISPLAY=«», WAYLAND_DISPLAY=«», "
    "QT_QPA_PLATFORM=«»). Задайте DISPLAY или WAYLAND_DISPLAY; для тестов — "
    "QT_QPA_PLATFORM=offscreen.",
    "gammon: не удалось загрузить картинку «ZB» (",
    {"обычный", "сильный", "Сила компьютера. Выбранная действует со следующей партии."}};
const Texts English = {"Orvik Backgammon 1.2", "Click to visit the mobile games site", "new game",
    "about", "About", "Orvik Backgammon 1.2", "Website:", "WHITE WINS", "BLACK WINS",
    "The saved game could not be restored: the file is damaged. The file was kept as “%1”. A new "
    "game has started and is saved as usual. You may delete the old file.",
    "The game could not be saved: the folder “%1” can't be made. Until that changes the game is "
    "not being kept; play goes on.\n\nMake sure no file of the same name stands in its path. The "
    "game tries again after the next move and when the window closes, and will say when saving "
    "works again.",
    {"Orvik Backgammon 1.2", "show this help", "start a new game instead of the saved one",
        "print the game the program starts with, in the save file's format"},
    "take back", "Start a new game?", "Yes", "No",
    "Could not open the site in a browser. Its address:\n",
    "gammon: cannot open a window: no display is available (DISPLAY=“”, WAYLAND_DISPLAY=“”, "
    "QT_QPA_PLATFORM=“”). Set DISPLAY or WAYLAND_DISPLAY; for tests, QT_QPA_PLATFORM=offscreen.",
    "gammon: cannot load the picture “ZB” (",
    {"normal", "strong", "The computer's strength. A new choice takes effect from the next game."}};

// The texts the windows show, in the order of Texts, as UTF-8.
std::vector<std::string> Expected(const Texts& texts)
{
    return {texts.title, texts.stripTip, texts.newGame, texts.about, texts.takeBack,
        texts.levels[0], texts.levels[1], texts.levels[2], texts.aboutTitle, texts.aboutCaption,
        texts.site};
}

std::vector<std::string> TextsShown(TMainForm& form, const TfrAbout& about)
{
    std::vector<std::string> shown;
    for (const QString& text : WindowTexts(form, about))
        shown.push_back(text.toStdString());
    return shown;
}

// Qt's Russian texts, as Debian's qt6-translations-l10n installs them.
QString QtRussian()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_ru.qm"));
}

bool QtRussianInstalled() { return QFileInfo::exists(QtRussian()); }

TEST(Language, RussianOnlyForARussianLocale)
{
    struct Case {
        QLocale locale;
        bool russian;
    };
    const Case cases[] = {
        {QLocale(QStringLiteral("ru_RU")), true},
        {QLocale(QStringLiteral("ru_UA")), true},
        {QLocale(QLocale::Russian), true},
        {QLocale(QStringLiteral("en_US")), false},
        {QLocale(QStringLiteral("de_DE")), false},
        // Close to Russian, but not it.
        {QLocale(QStringLiteral("uk_UA")), false},
        {QLocale(QStringLiteral("be_BY")), false},
        {QLocale::c(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(IsRussian(c.locale), c.russian);
        const std::unique_ptr<QTranslator> translation = InstallTranslation(c.locale);
        if (c.russian) {
            // Qt's own texts only, where the system has them: the program's are read as written.
            EXPECT_EQ(translation != nullptr, QtRussianInstalled());
            EXPECT_EQ(QCoreApplication::translate("TMainForm", "новая партия"),
                QStringLiteral("новая партия"));
        } else {
            EXPECT_NE(translation, nullptr);
        }
    }
    // Each translation leaves with its object: the texts are Russian again.
    EXPECT_EQ(
        QCoreApplication::translate("TMainForm", "новая партия"), QStringLiteral("новая партия"));
}

// Whether a text is written in Cyrillic letters only, or in Latin letters only.
enum class Letters { Cyrillic, Latin, Mixed };

Letters LettersOf(const QString& text)
{
    bool cyrillic = false;
    bool latin = false;
    for (const QChar c : text) {
        cyrillic = cyrillic || (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF);
        latin = latin || (c.isLetter() && c.unicode() < 0x80);
    }
    if (cyrillic == latin)
        return Letters::Mixed;
    return cyrillic ? Letters::Cyrillic : Letters::Latin;
}

// Qt's own dialogs speak the interface's language: the export's file dialog said «Look in»,
// «File name», «Save» and «Cancel» in the Russian interface.
TEST(Language, QtsOwnDialogsSpeakTheInterfacesLanguage)
{
    const struct {
        const char* locale;
        Letters letters;
    } cases[] = {
        {"en_US", Letters::Latin},
        // Nothing of Qt's Russian for another language either.
        {"de_DE", Letters::Latin},
        {"ru_RU", Letters::Cyrillic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        if (c.letters == Letters::Cyrillic && !QtRussianInstalled())
            GTEST_SKIP() << QtRussian().toStdString()
                         << " is missing: the package qt6-translations-l10n installs it";
        const std::unique_ptr<QTranslator> translation
            = InstallTranslation(QLocale(QString::fromLatin1(c.locale)));
        // The export's dialog, as the statistics window makes it where the desktop has none
        // of its own.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            texts << label->text();
        }
        const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        for (const QAbstractButton* button : buttons->buttons())
            texts << button->text();
        // A message box's own buttons. (Qt's Russian writes OK as «OK».)
        QMessageBox box(QMessageBox::Warning, QStringLiteral("-"), QStringLiteral("-"),
            QMessageBox::Close | QMessageBox::Cancel);
        for (const QAbstractButton* button : box.buttons())
            texts << button->text();
        ASSERT_GE(texts.size(), 7);
        for (const QString& text : texts)
            EXPECT_EQ(LettersOf(text), c.letters) << text.toStdString();
    }
}

struct LanguageCase {
    const char* locale;
    const Texts* texts;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.locale; }

// Installs the locale's translation before the form exists, as the program does.
class Translated {
protected:
    explicit Translated(const char* locale)
        : translation(InstallTranslation(QLocale(QString::fromLatin1(locale))))
    {
    }

    std::unique_ptr<QTranslator> translation;
};

class InLanguage : public testing::WithParamInterface<LanguageCase>,
                   public Translated,
                   public FormTest {
protected:
    InLanguage()
        : Translated(GetParam().locale)
    {
    }

    const Texts& texts = *GetParam().texts;

    // Every button of the window and the level control show their whole text and lie inside
    // the window, apart from each other.
    void ExpectButtonsShowTheirWholeText()
    {
        const QList<QAbstractButton*> buttons = form.findChildren<QAbstractButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        std::vector<QRect> places;
        const auto place = [&](const QWidget* control) {
            const QRect at(control->mapTo(&form, QPoint(0, 0)), control->size());
            EXPECT_TRUE(form.rect().contains(at));
            for (const QRect& other : places)
                EXPECT_FALSE(at.intersects(other));
            places.push_back(at);
        };
        for (const QAbstractButton* button : buttons) {
            // The settings window's own are its own test's.
            if (button->window() != &form)
                continue;
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                button->contentsRect().width());
            place(button);
        }
    }
};

TEST_P(InLanguage, WindowStripAndAboutWindowShowTheLanguagesTexts)
{
    Show();
    TfrAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // Compared as UTF-8, byte for byte.
    EXPECT_EQ(TextsShown(form, about), Expected(texts));
    about.close();

    // The failure caption is no interface text: it reads the same in every language.
    ToHumanTurn(InitialPosition, Dice(0, 0));
    Ticks(15 + 29);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    FailNextAllocation();
    Ticks(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ERROR"));
}

TEST_P(InLanguage, NoButtonTextIsCutAtAnyWidth)
{
    Show();
    {
        SCOPED_TRACE("as opened");
        ExpectButtonsShowTheirWholeText();
    }
    form.resize(0, 0);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("at the smallest width");
        ASSERT_EQ(form.width(), form.minimumSizeHint().width());
        ExpectButtonsShowTheirWholeText();
    }
}

// The title is the widest text of the about window; a face standing in for Tahoma may make it
// too wide, and then it shrinks only as far as it must.
TEST_P(InLanguage, AboutWindowTitleFitsTheWindow)
{
    TfrAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QFont title = about.Label1->font();
    EXPECT_LE(about.Label1->geometry().right(), 349 - 16);
    if (title.pointSize() < 20) {
        title.setPointSize(title.pointSize() + 1);
        EXPECT_GT(104 + QFontMetrics(title).horizontalAdvance(about.Label1->text()), 349 - 16);
    }
    EXPECT_LE(about.Label3->geometry().right(), about.Label2->x());
}

TEST_P(InLanguage, WinnersTextIsTheLanguagesAndFitsTheBoard)
{
    struct Case {
        const char* board; // the loser's checkers kept clear of the middle, behind no letter
        const char* text;
    };
    const Case cases[] = {
        {"off:15 / 19:5 20:5 21:5", texts.whiteWins},
        {"1:5 2:5 3:5 / off:15", texts.blackWins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ToHumanTurn(c.board, Dice(0, 0));
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
        Ticks(30);
        EXPECT_TRUE(WinnerRoom().contains(RedArea(Shown())));
        // The bare board with the text written where the winner's text goes, in the font the
        // picture's canvas keeps.
        TBitmap written(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
        form.Painter->DrawBoard(written.Canvas(), *form.Session.Sequencer.Board);
        written.Canvas().Font = form.Control->Buffer.Canvas().Font;
        written.Canvas().Brush.Style = TBrushStyle::Clear;
        // Centred across the board, however long the language's text.
        const QString text = QString::fromUtf8(c.text);
        const int width = written.Canvas().TextWidth(text);
        written.Canvas().TextOut(
            std::max(10, (TBoardPainter::PictureWidth - width) / 2), 180, text);
        EXPECT_EQ(Shown(), written.Pixels);
        const QRect red = RedArea(Shown());
        EXPECT_LE(std::abs(red.left() - (TBoardPainter::PictureWidth - 1 - red.right())), 12)
            << red.left() << ".." << red.right();
    }
}

// The two notices about the kept game, each in a box titled like the window.
TEST_P(InLanguage, NoticesAboutTheKeptGameAreInTheLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile bad(folder.filePath(QStringLiteral("nardy/game.json")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("nardy")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"version\": 1, \"pha");
    bad.close();
    form.Session.KeepGameIn(
        std::make_unique<gammon::GameStore>(folder.filePath(QStringLiteral("nardy"))), false);

    // Saving fails where a plain file stands in for the folder.
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TMainForm other;
    other.Timer.stop();
    other.Session.KeepGameIn(
        std::make_unique<gammon::GameStore>(folder.filePath(QStringLiteral("plain/nardy"))), true);
    ASSERT_TRUE(QSignalSpy(other.Session.Writer.get(), &gammon::GameWriter::Written).wait(10000));

    const QStringList kept = QDir(folder.filePath(QStringLiteral("nardy")))
                                 .entryList({QStringLiteral("game-broken-*.json")});
    ASSERT_EQ(kept.size(), 1);
    const std::pair<const TMainForm*, QString> cases[]
        = {{&form,
               QString::fromUtf8(texts.savedGameLost)
                   .arg(QDir(folder.filePath(QStringLiteral("nardy"))).filePath(kept[0]))},
            {&other,
                QString::fromUtf8(texts.saveFailed)
                    .arg(folder.filePath(QStringLiteral("plain/nardy")))}};
    for (const auto& [window, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0]->text(), text);
        EXPECT_EQ(boxes[0]->windowTitle().toStdString(), texts.title);
    }
}

// The new game's question and the message that no browser could open the site, each in a box
// titled like the window.
TEST_P(InLanguage, QuestionAndMessageAreInTheLanguage)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QMessageBox* question = ShownMessage(&form);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle().toStdString(), texts.title);
    EXPECT_EQ(question->text().toStdString(), texts.newGameQuestion);
    std::vector<std::string> answers;
    for (const QAbstractButton* button : question->buttons()) {
        answers.push_back(button->text().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
    }
    std::sort(answers.begin(), answers.end());
    std::vector<std::string> expected = {texts.yes, texts.no};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers, expected);
    question->reject();

    UrlCatcher noBrowser(true);
    QTest::mouseClick(form.pnAD, Qt::LeftButton, {}, {160, 20});
    QMessageBox* message = ShownMessage(&form);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->windowTitle().toStdString(), texts.title);
    EXPECT_EQ(message->text(), QString::fromUtf8(texts.noBrowser) + SiteLink().toString());
    message->reject();
}

INSTANTIATE_TEST_SUITE_P(Locales, InLanguage,
    testing::Values(LanguageCase {"ru_RU", &Russian}, LanguageCase {"en_US", &English},
        LanguageCase {"de_DE", &English}, LanguageCase {"C", &English}),
    [](const testing::TestParamInfo<LanguageCase>& info) {
        return std::string(info.param.locale);
    });

// The lines of what a program printed, UTF-8.
std::vector<std::string> Lines(const QByteArray& output)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : output.split('\n'))
        if (!line.trimmed().isEmpty())
            lines.push_back(line.trimmed().toStdString());
    return lines;
}

struct Ran {
    // -1 unless the program ended by itself.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Ran RunToEnd(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran ran;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        ran.exitCode = process.exitCode();
    ran.output = process.readAllStandardOutput();
    ran.errors = process.readAllStandardError();
    return ran;
}

// The environment of a process with the given language variables and no others.
QProcessEnvironment LanguageEnvironment(
    const std::vector<std::pair<QString, QString>>& variables, const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

// The program reads the desktop's language from the environment of its process: a probe built
// like the program prints what its windows show.
TEST(Language, FollowsTheLocaleOfTheProcessEnvironment)
{
    QTemporaryDir runtime;
    struct Case {
        std::vector<std::pair<QString, QString>> variables;
        const Texts* texts;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, &English},
        {{{"LANG", "ru_RU.UTF-8"}}, &Russian},
        {{{"LANG", "de_DE.UTF-8"}}, &English},
        {{{"LANG", "C"}}, &English},
        {{}, &English},
        // LC_ALL over LC_MESSAGES over LANG, and LANGUAGE's first choice over them all.
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, &Russian},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, &Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, &English},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en"}}, &English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, &Russian},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, &Russian},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& [name, value] : c.variables)
            trace += (name + u'=' + value + u' ').toStdString();
        SCOPED_TRACE(trace);
        const Ran probe = RunToEnd(QStringLiteral(GAMMON_LANGUAGE_PROBE), {},
            LanguageEnvironment(c.variables, runtime.path()));
        ASSERT_EQ(probe.exitCode, 0) << probe.errors.toStdString();
        EXPECT_EQ(Lines(probe.output), Expected(*c.texts));
    }
}

// What the program itself says before any window shows, in each language it speaks: its --help,
// and why it can't start. The program reads the language as the probe does.
TEST(Language, ProgramSaysWhatItSaysInTheLanguage)
{
    QTemporaryDir runtime;
    for (const Texts* texts : {&Russian, &English}) {
        const QString locale
            = texts == &Russian ? QStringLiteral("ru_RU.UTF-8") : QStringLiteral("en_US.UTF-8");
        SCOPED_TRACE(locale.toStdString());
        QProcessEnvironment environment
            = LanguageEnvironment({{QStringLiteral("LANG"), locale}}, runtime.path());

        const Ran help
            = RunToEnd(QStringLiteral(GAMMON_PROGRAM), {QStringLiteral("--help")}, environment);
        ASSERT_EQ(help.exitCode, 0) << help.errors.toStdString();
        // Compared without regard to how the columns are spaced.
        const QString helpText = QString::fromUtf8(help.output).simplified();
        for (const char* text : texts->help)
            EXPECT_TRUE(helpText.contains(QString::fromUtf8(text)))
                << text << " is not in: " << helpText.toStdString();

        // Off screen nobody sees a message box: the picture's failure goes to stderr only.
        const Ran noPicture
            = RunToEnd(QStringLiteral(GAMMON_PROGRAM_WITHOUT_DARK), {}, environment);
        EXPECT_EQ(noPicture.exitCode, 1);
        EXPECT_TRUE(noPicture.errors.startsWith(texts->pictureMissing))
            << noPicture.errors.toStdString();

        // Said while the application object is built, before it could translate anything.
        for (const char* name :
            {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        const Ran noDisplay = RunToEnd(QStringLiteral(GAMMON_PROGRAM), {}, environment);
        EXPECT_EQ(noDisplay.exitCode, 1);
        EXPECT_EQ(noDisplay.errors.toStdString(), std::string(texts->noDisplay) + '\n');
    }
}

}
