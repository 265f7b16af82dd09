#include "app/About.h"

#include "tests/app/UrlCatcher.h"

#include <QFontMetrics>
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

    EXPECT_EQ(about.Image1->geometry(), QRect(16, 16, 69, 69));
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(69, 55));
    EXPECT_EQ(about.Image2->geometry(), QRect(0, 93, 349, 210));
    EXPECT_EQ(about.Image2->pixmap().size(), QSize(343, 200));

    EXPECT_EQ(about.Label1->text(), QStringLiteral("Нарды Orvik 1.2"));
    EXPECT_EQ(about.Label1->pos(), QPoint(104, 20));
    EXPECT_TRUE(about.Label1->font().bold());
    // 20 points, unless the face standing in for Tahoma is too wide for the window at that.
    QFont title = about.Label1->font();
    EXPECT_LE(title.pointSize(), 20);
    EXPECT_LE(about.Label1->geometry().right(), 349 - 16);
    if (title.pointSize() < 20) {
        title.setPointSize(title.pointSize() + 1);
        EXPECT_GT(104 + QFontMetrics(title).horizontalAdvance(about.Label1->text()), 349 - 16);
    }
    EXPECT_EQ(about.Label3->text(), QStringLiteral("Сайт программы:"));
    EXPECT_EQ(about.Label3->pos(), QPoint(104, 64));

    const QUrl site(about.Label2->text());
    EXPECT_TRUE(site.isValid());
    EXPECT_TRUE(site.scheme() == "http" || site.scheme() == "https");
    EXPECT_EQ(site.path(), QStringLiteral("/"));
    EXPECT_EQ(about.Label2->pos(), QPoint(208, 64));
    EXPECT_TRUE(about.Label2->font().underline());
    EXPECT_EQ(about.Label2->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(about.Label2->cursor().shape(), Qt::PointingHandCursor);
    // The whole address can be read.
    EXPECT_TRUE(about.rect().contains(about.Label2->geometry()));
    EXPECT_LE(about.Label3->geometry().right(), about.Label2->x());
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
