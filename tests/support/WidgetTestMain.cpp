#include "support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The main of the suites that build widgets: the same private folders as TestMain, with a widget
// application object (offscreen unless QT_QPA_PLATFORM says otherwise).
int main(int argc, char** argv)
{
    TestEnvironment::setUp();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // Qt Multimedia's PulseAudio engine is a static freed at exit, and libpulse now and then aborts on an
    // assertion while it frees that engine's main loop. The verdict is in: check for leaks, then end here
    // without the statics' destruction.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(result);
}
