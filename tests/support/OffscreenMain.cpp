// The main of every test that needs the toolkit: Qt's offscreen platform, one application.
#include "qt/TestHooks.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifdef FORKDRAW_TEST_LARGE_SCREEN
    // A screen that holds the whole window at a high scale: the surface is bounded by it.
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" FORKDRAW_TEST_LARGE_SCREEN, 1);
#else
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
#ifdef FORKDRAW_TEST_SCALE_FACTOR
    // A screen of this device pixel ratio, for the high-density tests.
    setenv("QT_SCALE_FACTOR", FORKDRAW_TEST_SCALE_FACTOR, 1);
#endif
#ifdef FORKDRAW_TEST_LANGUAGE
    // The user's language, for the tests of Qt's own strings in it.
    setenv("LANG", FORKDRAW_TEST_LANGUAGE, 1);
    setenv("LC_ALL", FORKDRAW_TEST_LANGUAGE, 1);
    unsetenv("LANGUAGE");
#endif
    testing::InitGoogleTest(&argc, argv);
    // The program's name, which the error box shows as its title.
    StartHarness("forkdraw");
    return RUN_ALL_TESTS();
}
