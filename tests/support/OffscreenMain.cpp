// The main of every test that needs the toolkit: Qt's offscreen platform, one application.
#include "TApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef FORKDRAW_TEST_SCALE_FACTOR
    // A screen of this device pixel ratio, for the high-density tests.
    setenv("QT_SCALE_FACTOR", FORKDRAW_TEST_SCALE_FACTOR, 1);
#endif
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    // The program's name, which the error box shows as its title.
    Application->SetTitle("forkdraw");
    return RUN_ALL_TESTS();
}
