// The interface in the desktop's language: Russian texts for a Russian locale, English for any
// other, each fitting where it is shown.
#include "app/Language.h"

#include "tests/app/FailingAllocation.h"
#include "tests/app/FormTest.h"

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QProcess>
#include <QProcessEnvironment>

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
};

const Texts Russian = {"Нарды Orvik 1.2", "Нажмите для перехода на сайт мобильных игр",
    "новая партия", "о программе", "О программе", "Нарды Orvik 1.2",
    "Сайт программы:", "БЕЛЫЕ ВЫИГРАЛИ", "ЧЁРНЫЕ ВЫИГРАЛИ"};
const Texts English = {"Orvik Backgammon 1.2", "Click to visit the mobile games site", "new game",
    "about", "About", "Orvik Backgammon 1.2", "Website:", "WHITE WINS", "BLACK WINS"};

// The texts the windows show, in the order of Texts, as UTF-8.
std::vector<std::string> Expected(const Texts& texts)
{
    return {texts.title, texts.stripTip, texts.newGame, texts.about, texts.aboutTitle,
        texts.aboutCaption, texts.site};
}

std::vector<std::string> TextsShown(const TMainForm& form, const TfrAbout& about)
{
    std::vector<std::string> shown;
    for (const QString& text : {form.windowTitle(), form.pnAD->toolTip(), form.Button1->text(),
             form.Button2->text(), about.windowTitle(), about.Label1->text(), about.Label3->text()})
        shown.push_back(text.toStdString());
    return shown;
}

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
        EXPECT_EQ(translation == nullptr, c.russian);
    }
    // Each translation leaves with its object: the texts are Russian again.
    EXPECT_EQ(
        QCoreApplication::translate("TMainForm", "новая партия"), QStringLiteral("новая партия"));
}

struct LanguageCase {
    const char* locale;
    const Texts* texts;
};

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

    // Every button of the window shows its whole text and lies inside the window, apart from
    // the others.
    void ExpectButtonsShowTheirWholeText()
    {
        const QList<QAbstractButton*> buttons = form.findChildren<QAbstractButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        std::vector<QRect> places;
        for (const QAbstractButton* button : buttons) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                button->contentsRect().width());
            const QRect place(button->mapTo(&form, QPoint(0, 0)), button->size());
            EXPECT_TRUE(form.rect().contains(place));
            for (const QRect& other : places)
                EXPECT_FALSE(place.intersects(other));
            places.push_back(place);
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
    ASSERT_EQ(form.Phase, TurnPhase::DiceShown);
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
        const char* board;
        const char* text;
    };
    const Case cases[] = {
        {"off:15 / 3:15", texts.whiteWins},
        {"3:15 / off:15", texts.blackWins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ToHumanTurn(c.board, Dice(0, 0));
        ASSERT_EQ(form.Phase, TurnPhase::GameOver);
        Ticks(30);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Shown(), WinnerFrame(text));
        const QRect red = RedArea(Shown());
        EXPECT_GE(red.left(), 10);
        EXPECT_LE(red.right(), 490);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, InLanguage,
    testing::Values(LanguageCase {"ru_RU", &Russian}, LanguageCase {"en_US", &English},
        LanguageCase {"de_DE", &English}, LanguageCase {"C", &English}),
    [](const testing::TestParamInfo<LanguageCase>& info) {
        return std::string(info.param.locale);
    });

// The program reads the desktop's language from the environment of its process; a probe built
// like the program prints what its windows show.
TEST(Language, FollowsTheLocaleOfTheProcessEnvironment)
{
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        std::string trace;
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(name));
        for (const auto& [name, value] : c.variables) {
            environment.insert(name, value);
            trace += (name + u'=' + value + u' ').toStdString();
        }
        SCOPED_TRACE(trace);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(GAMMON_LANGUAGE_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        std::vector<std::string> shown;
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                shown.push_back(line.toStdString());
        EXPECT_EQ(shown, Expected(*c.texts));
    }
}

}
