#include "support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Shared by every test executable: private folders first, then an application object so that signals,
// timers, fonts and offscreen widgets work in any test.
int main(int argc, char** argv)
{
    TestEnvironment::setUp();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
