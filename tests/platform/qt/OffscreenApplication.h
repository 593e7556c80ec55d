#pragma once
// The one Qt application of the test program, on Qt's offscreen platform.
#include <QApplication>

#include <stdlib.h>

namespace crewcall {

inline QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

}  // namespace crewcall
