// The views' tests run inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/conventions.h"
#include "app/tform1.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Ozmira");
    app::ApplyConventions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
