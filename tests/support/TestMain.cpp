// Test programs run with an application object, as the program does: Qt's
// SQL drivers and settings expect one.

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' language follows the locale: the tests expect the
    // program's own Japanese unless they choose otherwise.
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
