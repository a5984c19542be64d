/*
 * Checks that DesktopRegistration writes a per-user desktop entry, a MIME type package, an
 * optional SVG icon and a default-application line under the data and config folders it is given.
 * The result flags report which of these changed. Every test builds the registration over a fresh
 * TempDir, so paths such as data/applications/pelora.desktop are relative to it. Calling
 * registerProgram a second time with the same arguments must report no change, which shows the
 * files are compared before any write. When a system data folder already holds the entry, a start
 * removes the per-user files instead of writing them.
 */
#include "core/document/DesktopRegistration.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

TEST(DesktopRegistration, writesEntryAndTypeOnceAndSetsTheDefaultOnlyWhenNoneIsSet) {
    test::TempDir dir;
    // Both roots lie inside the temp dir, so the real home folders are never touched.
    const DesktopRegistration desktop(dir / "data", dir / "config");
    // The path holds a space, so the Exec line must keep it inside double quotes.
    auto r = desktop.registerProgram("/opt/my apps/pelora");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.desktopEntryChanged && r.mimeTypeChanged && r.defaultSet);
    const std::string entry = test::readFile(dir / "data/applications/pelora.desktop");
    // %f is the desktop field code for one file argument, and it follows the quoted program path.
    EXPECT_NE(entry.find("Exec=\"/opt/my apps/pelora\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-pelora-document;application/rtf;text/rtf;text/plain;"),
              std::string::npos);
    EXPECT_NE(test::readFile(dir / "data/mime/packages/pelora.xml").find("<glob pattern=\"*.plw\"/>"),
              std::string::npos);
    // With no mimeapps.list present, a new file is made that sets only the program's own document
    // type as default; rtf and plain text appear in MimeType but are not made defaults.
    EXPECT_EQ(test::readFile(dir / "config/mimeapps.list"),
              "[Default Applications]\napplication/x-pelora-document=pelora.desktop\n");

    // A second start changes nothing.
    r = desktop.registerProgram("/opt/my apps/pelora");
    // All three flags stay false on the repeated call, so the existing files were left as they
    // were.
    EXPECT_FALSE(r.desktopEntryChanged || r.mimeTypeChanged || r.defaultSet);
}

TEST(DesktopRegistration, putsTheIconWhereTheEntryNamesIt) {
    test::TempDir dir;
    const DesktopRegistration desktop(dir / "data", dir / "config");
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    auto r = desktop.registerProgram("/usr/bin/pelora", svg);
    EXPECT_TRUE(r.ok && r.iconChanged);
    // The icon bytes are copied unchanged into the hicolor scalable apps folder.
    EXPECT_EQ(test::readFile(dir / "data/icons/hicolor/scalable/apps/pelora.svg"), svg);
    // Icon= names the theme icon by its base name, which matches the file pelora.svg.
    EXPECT_NE(test::readFile(dir / "data/applications/pelora.desktop").find("Icon=pelora\n"),
              std::string::npos);
    // Once the same icon is already on disk, iconChanged stays false.
    EXPECT_FALSE(desktop.registerProgram("/usr/bin/pelora", svg).iconChanged);
}

TEST(DesktopRegistration, keepsTheUsersOwnChoices) {
    test::TempDir dir;
    // This file already names other.desktop as the default for the document type, and it also
    // carries an unrelated Added Associations section.
    test::writeFile(dir / "config/mimeapps.list",
                    "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\n"
                    "application/x-pelora-document=other.desktop\n");
    const DesktopRegistration desktop(dir / "data", dir / "config");
    // An existing default for the program's own type is the user's choice, so defaultSet stays
    // false.
    EXPECT_FALSE(desktop.registerProgram("/usr/bin/pelora").defaultSet);
    test::writeFile(dir / "config/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop\n");
    // With only another type's default present, the line is added at the top of the section and
    // the text/plain line is kept.
    EXPECT_TRUE(desktop.registerProgram("/usr/bin/pelora").defaultSet);
    EXPECT_EQ(
        test::readFile(dir / "config/mimeapps.list"),
        "[Default Applications]\napplication/x-pelora-document=pelora.desktop\ntext/plain=gedit.desktop\n");
}

// Installed for everyone (a package put pelora.desktop in a system data
// folder): a start writes nothing of its own, and takes away what an earlier
// start of a build folder wrote, which hid the system's entry and named a
// program that may be gone. A user's own files stay.
TEST(DesktopRegistration, installedForEveryoneWritesNothingAndTakesItsOwnFilesAway) {
    test::TempDir dir;
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    const std::string entry = dir / "data/applications/pelora.desktop";
    const std::string type = dir / "data/mime/packages/pelora.xml";
    const std::string icon = dir / "data/icons/hicolor/scalable/apps/pelora.svg";
    // A first start, as from a build folder, creates the per-user files that the system-wide start
    // must later take away.
    ASSERT_TRUE(
        DesktopRegistration(dir / "data", dir / "config").registerProgram("/home/u/build/pelora", svg).ok);
    // The defaults are kept here so a later check can show the system-wide start leaves them
    // unchanged.
    const std::string defaults = test::readFile(dir / "config/mimeapps.list");
    // This unrelated entry sits in the same folder and must survive the removal.
    test::writeFile(dir / "data/applications/other.desktop", "[Desktop Entry]\nName=Other\n");

    // /usr/local/share holds no entry, /usr/share does.
    test::writeFile(dir / "usr/share/applications/pelora.desktop",
                    DesktopRegistration::desktopEntry("/usr/bin/pelora"));
    // Search folders are tried in order; the first has no applications/pelora.desktop, so the
    // entry in the second is found.
    const DesktopRegistration installed(dir / "data", dir / "config",
                                        {dir / "usr/local/share", dir / "usr/share"});
    EXPECT_EQ(installed.systemDesktopEntry(), dir / "usr/share/applications/pelora.desktop");
    auto r = installed.registerProgram("/usr/bin/pelora", svg);
    EXPECT_TRUE(r.ok && r.systemWide);
    // In system-wide mode these flags report removals, not writes.
    EXPECT_TRUE(r.desktopEntryChanged && r.mimeTypeChanged && r.iconChanged);
    EXPECT_FALSE(r.defaultSet);
    for (const std::string& path : {entry, type, icon}) {
        EXPECT_FALSE(test::exists(path)) << path;
    }
    EXPECT_TRUE(test::exists(dir / "data/applications/other.desktop"));
    // mimeapps.list still names pelora.desktop and is not rewritten.
    EXPECT_EQ(test::readFile(dir / "config/mimeapps.list"), defaults);

    // The next start finds nothing to do; an entry the user made stays.
    r = installed.registerProgram("/usr/bin/pelora", svg);
    EXPECT_TRUE(r.systemWide);
    EXPECT_FALSE(r.desktopEntryChanged || r.mimeTypeChanged || r.iconChanged || r.defaultSet);
    // This entry is written after the removal and differs from what desktopEntry produces; later
    // starts leave it in place.
    test::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Pelora (school)\nExec=pelora %f\n");
    EXPECT_FALSE(installed.registerProgram("/usr/bin/pelora", svg).desktopEntryChanged);
    EXPECT_TRUE(test::exists(entry));
}

TEST(DesktopRegistration, execQuotesReservedCharacters) {
    // Inside the quoted argument, a double quote and a dollar sign each get two backslashes,
    // because the escape is itself escaped under the desktop file's string rules, and a percent
    // sign is doubled so it is not read as a field code.
    EXPECT_NE(DesktopRegistration::desktopEntry("/a\"b$c%d").find("Exec=\"/a\\\\\"b\\\\$c%%d\" %f"),
              std::string::npos);
}

} // namespace
} // namespace pelora
