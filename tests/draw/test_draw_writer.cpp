// The image writer called directly, as an encoder uses it: pieces streamed
// through the sink arrive in order, and a writer that fails or throws
// halfway leaves the old file and no temporary file.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "output.hpp"
#include "tool_runner.hpp"

namespace veltrane::test {
namespace {

using draw::ByteSink;
using draw::OutputTarget;

const std::string kPrecious = "an earlier picture, not to be lost\n";

class WriterCallback : public ToolTest {
protected:
    // Resolves a name inside the test's directory. The check is EXPECT because the ASSERT macros
    // return without a value and cannot be used in a function that returns one.
    OutputTarget target(const std::string& name) {
        OutputTarget t;
        EXPECT_FALSE(draw::resolve_output(path(name).string(), t));
        return t;
    }
};

TEST_F(WriterCallback, PiecesArriveInOrder) {
    write_file(path("out.bmp"), kPrecious);
    const draw::Failure f = draw::write_output(target("out.bmp"), [](const ByteSink& put) {
        // The empty piece makes sure that a zero-length write neither ends the stream nor counts
        // as a failure; the pieces on either side of it must still join up as "BMone two".
        for (const char* piece : {"BM", "", "one ", "two"})
            put(reinterpret_cast<const uint8_t*>(piece), std::string(piece).size());
    });
    EXPECT_FALSE(f) << f.message;
    EXPECT_EQ(read_file(path("out.bmp")), "BMone two");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.bmp"});
}

TEST_F(WriterCallback, AWriterThatThrowsLeavesTheOldFile) {
    write_file(path("out.bmp"), kPrecious);
    const OutputTarget t = target("out.bmp");
    // The exception must pass through write_output to the caller with its type intact, even though
    // two bytes have already gone into the sink.
    EXPECT_THROW(draw::write_output(t,
                                    [](const ByteSink& put) {
                                        put(reinterpret_cast<const uint8_t*>("BM"), 2);
                                        throw std::runtime_error("the encoder gave up");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(read_file(path("out.bmp")), kPrecious);
    // Hidden names would be listed too, so a leftover temporary file in this directory shows up
    // whatever it is called.
    EXPECT_EQ(entries(), std::vector<std::string>{"out.bmp"});
}

TEST_F(WriterCallback, AFailedPieceStopsTheRestAndIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    OutputTarget t;
    ASSERT_FALSE(draw::resolve_output("/dev/full", t));
    std::vector<bool> accepted;
    const draw::Failure f = draw::write_output(t, [&](const ByteSink& put) {
        // The callback deliberately ignores the refusals and keeps writing. The sink must report
        // the failure on the very first piece, not only at the end, and go on returning false
        // afterwards, while the final message still gives the original cause.
        for (int i = 0; i < 3; ++i)
            accepted.push_back(put(reinterpret_cast<const uint8_t*>("BM"), 2));
    });
    EXPECT_EQ(f.status, draw::exit_io);
    EXPECT_EQ(f.message, "cannot write '/dev/full': No space left on device");
    EXPECT_EQ(accepted, (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace veltrane::test
