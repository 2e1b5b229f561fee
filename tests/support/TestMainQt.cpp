#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests need an application object; offscreen unless the caller chose a platform (Xvfb).
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Velmora");
    QApplication::setApplicationName("Quillora");
    QApplication::setApplicationVersion("5.1.0");
    return RUN_ALL_TESTS();
}
