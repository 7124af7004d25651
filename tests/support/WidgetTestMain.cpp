#include "support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

// The main of the suites that build widgets: the same private folders as TestMain, with a widget
// application object (offscreen unless QT_QPA_PLATFORM says otherwise).
int main(int argc, char** argv)
{
    TestEnvironment::setUp();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
