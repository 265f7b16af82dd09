#include "windows/About.h"

#include "tests/app/UrlCatcher.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using testing_app::UrlCatcher;

TEST(AboutWindow, ShowsTitleLinkAndPicturesInAFixedFrame)
{
    TfrAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(about.size(), QSize(349, 303));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);

    // The small picture in the top-left corner, as far from the top as from the left; the large
    // one across the whole width along the bottom, under everything else. Both show whole.
    const QRect small = about.Image1->geometry();
    const QRect large = about.Image2->geometry();
    const int margin = small.left();
    EXPECT_GT(margin, 0);
    EXPECT_EQ(small.top(), margin);
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(69, 55));
    EXPECT_EQ(about.Image2->pixmap().size(), QSize(343, 200));
    for (const QLabel* image : {about.Image1, about.Image2}) {
        EXPECT_LE(image->pixmap().width(), image->width());
        EXPECT_LE(image->pixmap().height(), image->height());
    }
    EXPECT_EQ(large, QRect(0, large.top(), about.width(), about.height() - large.top()));
    EXPECT_LT(small.bottom(), large.top());

    // Beside the small picture: the title at its top, under it the line with the site.
    EXPECT_EQ(about.Label1->text(), QStringLiteral("Нарды Orvik 1.2"));
    EXPECT_TRUE(about.Label1->font().bold());
    const QRect title = about.Label1->geometry();
    EXPECT_GT(title.left(), small.right());
    EXPECT_GE(title.top(), small.top());
    EXPECT_EQ(about.Label3->text(), QStringLiteral("Сайт программы:"));
    const QRect caption = about.Label3->geometry();
    EXPECT_EQ(caption.left(), title.left());
    EXPECT_GT(caption.top(), title.bottom());
    EXPECT_LT(caption.bottom(), large.top());
    // 20 points, unless the face standing in for Tahoma is too wide for the window at that: then
    // as large as keeps the picture's margin free on the right, and no larger.
    QFont titleFont = about.Label1->font();
    EXPECT_LE(titleFont.pointSize(), 20);
    const int titleRoom = about.width() - margin - title.left();
    EXPECT_LE(title.width(), titleRoom);
    if (titleFont.pointSize() < 20) {
        titleFont.setPointSize(titleFont.pointSize() + 1);
        EXPECT_GT(QFontMetrics(titleFont).horizontalAdvance(about.Label1->text()), titleRoom);
    }

    const QUrl site(about.Label2->text());
    EXPECT_TRUE(site.isValid());
    EXPECT_TRUE(site.scheme() == "http" || site.scheme() == "https");
    EXPECT_EQ(site.path(), QStringLiteral("/"));
    EXPECT_TRUE(about.Label2->font().underline());
    EXPECT_EQ(about.Label2->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(about.Label2->cursor().shape(), Qt::PointingHandCursor);
    // The link follows the caption on its line, and the whole address can be read.
    EXPECT_EQ(about.Label2->y(), caption.top());
    EXPECT_LE(caption.right(), about.Label2->x());
    EXPECT_TRUE(about.rect().contains(about.Label2->geometry()));
    EXPECT_LT(about.Label2->geometry().bottom(), large.top());
}

TEST(AboutWindow, EachClickOnTheLinkOpensTheSiteAndTheWindowStays)
{
    UrlCatcher browser;
    TfrAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QUrl expected(about.Label2->text() + QStringLiteral("?f=zerdak"));

    QTest::mouseClick(about.Label2, Qt::LeftButton);
    QTest::mouseClick(about.Label2, Qt::LeftButton);
    EXPECT_EQ(browser.Opened, QList<QUrl>({expected, expected}));
    EXPECT_TRUE(expected.toString().endsWith(QStringLiteral("/?f=zerdak")));
    EXPECT_TRUE(about.isVisible());

    // Only the left button follows a link, and only a click on the link itself.
    QTest::mouseClick(about.Label2, Qt::RightButton);
    QTest::mouseClick(about.Label3, Qt::LeftButton);
    EXPECT_EQ(browser.Opened.size(), 2);
}

// The link could be reached only by the mouse. Tab gives it the keyboard, which a frame round it
// shows, and Enter, the keypad's Enter or Space opens the site as a click does.
TEST(AboutWindow, TheKeyboardReachesAndOpensTheLink)
{
    UrlCatcher browser;
    TfrAbout about;
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    const QUrl expected(about.Label2->text() + QStringLiteral("?f=zerdak"));
    about.Label2->clearFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = about.Label2->grab().toImage();

    QTest::keyClick(&about, Qt::Key_Tab);
    ASSERT_TRUE(about.Label2->hasFocus());
    QCoreApplication::processEvents();
    const QImage focused = about.Label2->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    // The frame runs along the edges; the address inside is drawn as before.
    const QRect inside = focused.rect().adjusted(2, 2, -2, -2);
    EXPECT_EQ(focused.copy(inside), unfocused.copy(inside));
    EXPECT_NE(focused.copy(0, 0, focused.width(), 1), unfocused.copy(0, 0, unfocused.width(), 1));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& press : presses)
        QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
    EXPECT_EQ(browser.Opened, QList<QUrl>({expected, expected, expected}));
    EXPECT_TRUE(about.isVisible());
    // Other keys open nothing; Escape still closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(browser.Opened.size(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}
