#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_program.h"

namespace veltro {
namespace {

// An exception nobody caught used to abort the program (status 134, "terminate called ...") before any
// screen; it now ends as one met with the screen up does: its reason and status 2, as the manual says.
TEST(ExitStatus, AnErrorNobodyForesawEndsWithItsReasonAndStatusTwo) {
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "clang's sanitizer keeps its own new in the program, where a preloaded one cannot reach";
#endif
#endif
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string longName(100'000, 'x');  // the first copy of the arguments asks for this much
    const test::ProgramRun run = test::runVeltro(
        {longName}, {{"LD_PRELOAD", VELTRO_FAILING_NEW},
                     {"VELTRO_TEST_FAIL_NEW_AT", "65536"},
                     // The sanitizers' runtime would otherwise insist on loading first.
                     {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "veltro5: std::bad_alloc\n");
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace veltro
