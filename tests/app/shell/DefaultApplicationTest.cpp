/*
 * Tests how a file extension leads to a MIME type, then to a desktop id and at last to the
 * application's display name. The fixture points the XDG variables at a private tree with one
 * system entry and one user entry, so the applications installed on the machine do not affect the
 * result. A test then writes mimeapps.list to choose between the two.
 */
#include "DefaultApplication.h"

#include "ShellTestSupport.h"
#include "mfpUtil.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class DefaultApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        env_.set("XDG_CONFIG_HOME", state_.root() + "/config");
        env_.set("XDG_CONFIG_DIRS", state_.root() + "/etc-xdg");
        env_.set("XDG_DATA_HOME", state_.root() + "/data");
        // The MIME database stays the system's; no system application is seen.
        QDir().mkpath(state_.root() + "/mimeonly");
        // Only the mime folder is linked. Linking the whole share folder would bring its
        // applications folder into view.
        QFile::link("/usr/share/mime", state_.root() + "/mimeonly/mime");
        env_.set("XDG_DATA_DIRS", state_.root() + "/system:" + state_.root() + "/mimeonly");
        qlr::test::writeFile(
            state_.root() + "/system/applications/viewer.desktop",
            "[Desktop Entry]\nType=Application\nName=Paper Viewer\nMimeType=application/pdf;image/png;\n");
        qlr::test::writeFile(state_.root() + "/data/applications/reader.desktop",
                             "[Desktop Entry]\nType=Application\nName=Reader\nName[de]=Leser\n"
                             "MimeType=application/pdf;\n[Desktop Action New]\nName=New Window\n");
    }
    // The default locale belongs to the whole process, so a German one left behind would change
    // later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Replaces the whole list. The added association for viewer.desktop stays the same, so only
    // the default line varies.
    void chooseDefault(const QByteArray& line) {
        qlr::test::writeFile(state_.root() + "/config/mimeapps.list",
                             "[Added Associations]\napplication/pdf=viewer.desktop;\n"
                             "[Default Applications]\n" +
                                 line + "\n");
    }

    qlr::test::ShellState state_;
    // Declared last and so destroyed before state_, whose folder its values name.
    qlr::test::ScopedEnv env_;
};

TEST_F(DefaultApplicationTest, NameOfTheApplicationForAnExtension) {
    // No default chosen: the first entry that opens the type, the user's own before the system's.
    EXPECT_EQ(mfp_Util_GetAppNameByExtention("pdf"), "Reader");
    EXPECT_EQ(mfp_Util_GetAppNameByExtention("png"), "Paper Viewer");
    // No entry file exists for missing.desktop, so the next id in the list is used.
    chooseDefault("application/pdf=missing.desktop;viewer.desktop;");
    EXPECT_EQ(mfp_Util_GetAppNameByExtention("pdf"), "Paper Viewer");
    EXPECT_EQ(mfp_Util_GetAppNameByExtention(".pdf"), "Paper Viewer");
    chooseDefault("application/pdf=reader.desktop;");
    // Name[de] now wins over Name. The Name in the Desktop Action group belongs to the action and
    // must not be taken.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(mfp_Util_GetAppNameByExtention("pdf"), "Leser");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(mfp_Util_GetAppNameByExtention("pdf"), "Reader");
    EXPECT_TRUE(mfp_Util_GetAppNameByExtention("tiff").isNull());
    EXPECT_TRUE(mfp_Util_GetAppNameByExtention("zzqqx").isNull());
    EXPECT_TRUE(mfp_Util_GetAppNameByExtention(nullptr).isNull());
}

TEST_F(DefaultApplicationTest, DesktopIdsCannotLeaveTheApplicationFolders) {
    // Seen from data/applications this path leads to the real system entry, so simply joining it
    // to the folder would find a file.
    chooseDefault("application/pdf=../../system/applications/viewer.desktop;");
    // The bad default is passed over; the user's own entry that opens the type comes first.
    EXPECT_EQ(qlr::DefaultApplication::desktopIdForMimeType("application/pdf"), "reader.desktop");
    EXPECT_TRUE(qlr::DefaultApplication::displayName("../viewer.desktop").isEmpty());
    EXPECT_EQ(qlr::DefaultApplication::mimeTypeForExtension("pdf"), "application/pdf");
    EXPECT_TRUE(qlr::DefaultApplication::mimeTypeForExtension("").isEmpty());
}

} // namespace
