#include "TestEnvironment.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

// Before any test runs, the home and XDG folders point at a temporary folder, so that nothing can
// reach the real home, and, except for the tests of the X layouts, no X display is reachable.
int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "pelrida-platform-main-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    pointEnvironmentAt(pattern);
#ifndef PELRIDA_TESTS_KEEP_DISPLAY
    ::unsetenv("DISPLAY");
#endif
    ::unsetenv("PELMARO_KEYBOARD_LAYOUTS");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    fs::remove_all(pattern, error);
    return result;
}
