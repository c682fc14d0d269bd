// The unit-test programs' main. It is GoogleTest's own, except for one thing: a run in which no
// test failed but one or more skipped exits with 77, which CTest takes as "skipped". GoogleTest
// exits with 0 then, and a skipped test, which here means that a file or a tool it needs is
// missing, would pass unseen.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (RUN_ALL_TESTS() != 0)
        return 1;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
