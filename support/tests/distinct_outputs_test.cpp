#include "support/distinct_outputs.hpp"
#include "support/error.hpp"

#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether the two outputs are refused as one file; a refusal names both options.
bool refusedAsOneFile(const fs::path& first, const fs::path& second) {
    try {
        support::checkDistinctOutputs({{"-o", first}, {"--svg", second}});
        return false;
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::InvalidArgument);
        EXPECT_EQ(std::string(error.what()).rfind("-o and --svg name the same file: ", 0), 0u)
            << error.what();
        return true;
    }
}

} // namespace

TEST(DistinctOutputs, FindsOneFileUnderEverySpelling) {
    const TemporaryFolder temporary;
    const fs::path& folder = temporary.path();
    fs::create_directory(folder / "sub");
    writeWholeFile(folder / "old.nc", "G0 X0\n");

    struct Case {
        fs::path first, second;
        bool same;
    };
    std::vector<Case> cases = {
        {folder / "new.nc", folder / "new.nc", true},
        {folder / "new.nc", folder / "sub" / ".." / "new.nc", true},
        {"-", "-", true},
        {folder / "new.nc", folder / "new.svg", false},
        {folder / "old.nc", folder / "sub" / "old.nc", false},
        {"-", folder / "-", false},
    };
#ifdef _WIN32
    cases.push_back({folder / "NEW.nc", folder / "new.NC", true});
#else
    // Links, which the tests make natively only.
    fs::create_hard_link(folder / "old.nc", folder / "hard.nc");
    fs::create_symlink(folder / "old.nc", folder / "link.nc");
    fs::create_symlink("new.nc", folder / "dangling.nc"); // new.nc does not exist yet
    fs::create_directory_symlink(folder / "sub", folder / "alias");
    cases.insert(cases.end(), {{folder / "old.nc", folder / "link.nc", true},
                               {folder / "old.nc", folder / "hard.nc", true},
                               {folder / "dangling.nc", folder / "new.nc", true},
                               {folder / "alias" / "x.svg", folder / "sub" / "x.svg", true}});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(refusedAsOneFile(c.first, c.second), c.same) << c.first << " " << c.second;
    }
    // Nothing was written or removed by the check.
    EXPECT_FALSE(fs::exists(folder / "new.nc"));
    EXPECT_EQ(readWholeFile(folder / "old.nc"), "G0 X0\n");
}

TEST(DistinctOutputs, ComparesEveryPairOfMany) {
    EXPECT_NO_THROW(support::checkDistinctOutputs({{"-o", "a"}, {"--svg", "b"}, {"--dxf", "c"}}));
    try {
        support::checkDistinctOutputs({{"-o", "a"}, {"--svg", "b"}, {"--stl", "./a"}});
        ADD_FAILURE();
    } catch (const support::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("-o and --stl name the same file", 0), 0u);
    }
}
