// The store's tests run inside one QCoreApplication: the SQL driver is a plugin, and the
// recorder answers through the event loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
