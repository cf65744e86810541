// main() of every test program: a Qt application object first (QApplication
// for programs that test windows, else QCoreApplication), then GoogleTest.
#include <gtest/gtest.h>

#ifdef TARIMON_TEST_GUI
#include <QApplication>
using Anwendung = QApplication;
#else
#include <QCoreApplication>
using Anwendung = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef TARIMON_TEST_GUI
    // Test discovery runs the program at build time, outside CTest's
    // environment and often without a display: default to offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    Anwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
