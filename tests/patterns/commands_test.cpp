// File names the pattern commands propose.
#include <gtest/gtest.h>

#include "patterns/commands.h"
#include "tests/common/temp_dir.h"

namespace {

// Each forbidden character becomes one underscore, while leading dots and outer spaces go:
// "../../etc/passwd" loses its first two dots and gives "_.._etc_passwd". An item with nothing
// left, empty or all dots, falls back to "pattern".
TEST(PatternCommands, FileNameKeepsTheItemAndDropsWhatNoFileNameTakes) {
    const std::pair<std::string, std::string> cases[] = {
        {"Отвод d200*90гр.R200 t 0,55", "Отвод d200_90гр.R200 t 0,55.dxf"},
        {" Воздуховод d200/315 ", "Воздуховод d200_315.dxf"},
        {"../../etc/passwd", "_.._etc_passwd.dxf"},
        {"", "pattern.dxf"},
        {"...", "pattern.dxf"},
        {"a\nb|c", "a_b_c.dxf"},
    };
    for (const auto& [item, file] : cases) EXPECT_EQ(patterns::FileNameFor(item, ".dxf"), file) << item;
}

TEST(PatternCommands, PatternFolderIsMadeInTheDataFolder) {
    TempDir dir;
    EXPECT_EQ(patterns::PatternFolder(dir.path()), dir / "patterns");
    // A correct returned path does not prove the folder exists.
    EXPECT_TRUE(dir.Names().count("patterns"));
    EXPECT_EQ(patterns::PatternFolder(dir.path()), dir / "patterns"); // a second time is fine
}

} // namespace
