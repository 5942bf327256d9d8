// SPDX-License-Identifier: 0BSD
// The suite's main: GoogleTest's, saying how its run went by the exit status
// alone, as every test here does: 0 passed, 77 skipped (each CTest entry
// runs one test; GTEST_SKIP's reason is printed as "skipped: ..."), anything
// else failed, a filter that matched no test among them.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    if (GTEST_FLAG_GET(list_tests) || failed != 0)
        return failed;
    const testing::UnitTest &run = *testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0) {
        std::printf("FAILED: no test matched the filter\n");
        return 1;
    }
    if (run.skipped_test_count() != run.test_to_run_count())
        return 0;
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
        const testing::TestSuite &suite = *run.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestResult &result = *suite.GetTestInfo(j)->result();
            for (int k = 0; k < result.total_part_count(); ++k)
                if (result.GetTestPartResult(k).skipped())
                    std::printf("skipped: %s\n", result.GetTestPartResult(k).message());
        }
    }
    return 77;
}
