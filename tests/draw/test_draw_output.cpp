// Where the image goes, and what reaches the tool from outside: signals
// during the write, pipes whose reader leaves, full devices, symbolic and
// hard links, read-only files, endless or oversized scenes. Every failure
// is a message and a non-zero status, and no file is lost or left behind.
#include <sys/inotify.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tool_process.hpp"
#include "tool_runner.hpp"

// The tool as a shell command (in a cross build, a script that starts it
// through the emulator).
#define TOOL "'" VELTRANE_DRAW_EXE "'"

namespace veltrane::test {
namespace {

// Runs the tool against real signals, pipes, devices, links and resource limits, and checks how it
// ends, what it says and which files remain. Plain cases go through run; pipelines and
// redirections go through the fixture's shell helper; tests that must act while the tool is
// running, or change its user, memory limit or standard output, start a ToolProcess and decode its
// wait status. Status 1 marks a failed read, write or allocation, and 2 an output or option the
// tool refuses. The tests compare directory listings, so helper files have to be gone before a
// listing is taken. The text below plays the picture that must survive a failure.
const std::string kPrecious = "an earlier picture, not to be lost\n";

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro. The flag is needed by the out-of-memory test,
// which cannot limit the address space of such a build.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The query stands in an #if of its own because a compiler
// without that macro could not parse it, even behind a defined() in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Gives every test here a small valid scene, which is why ok.scene appears in the expected
// listings, and a way to run a command line through the shell.
class ToolOutput : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // Three pixels take 9 bytes, padded to 12 per row, so the image is 54 + 2 * 12 = 78 bytes
        // and fits into a pipe at once.
        write_file(path("ok.scene"), "canvas 3 2\n");
    }

    // A command line through the shell, for pipelines; the status of its last command.
    RunResult shell(const std::string& command) const {
        // The parentheses make the redirections cover the whole command, background jobs included.
        // A redirection inside the command still wins for its own part, which lets a test send the
        // tool's output to /dev/full.
        const std::string full =
            "cd '" + dir_.string() + "' && ( " + command + " ) > .stdout 2> .stderr";
        const int raw = std::system(full.c_str());
        RunResult result;
        // system() returns a wait status, not an exit code. If the shell did not exit normally, -1
        // is stored, which no test expects.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read_file(path(".stdout"));
        result.err = read_file(path(".stderr"));
        // Both capture files lie in the test directory, so they are removed before a test can list
        // it.
        fs::remove(path(".stdout"));
        fs::remove(path(".stderr"));
        return result;
    }
};

TEST_F(ToolOutput, ASignalDuringTheWriteRemovesTheTemporaryFile) {
    // Big enough that the write takes a while: the test sends the signal as
    // soon as the temporary file appears, while the tool fills it.
    write_file(path("big.scene"), "canvas 6000 6000\n");
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        // Set once a run was really interrupted; until then a run is repeated, up to five times
        // per signal.
        bool caught = false;
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            // Written again for each attempt, because a run that finished before the signal has
            // replaced it.
            write_file(path("out.bmp"), kPrecious);
            const int watch = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            // The watch is in place before the tool starts, otherwise the temporary file could
            // appear unnoticed and the loop below would wait for an event already past.
            ASSERT_GE(inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
            ToolProcess tool(dir_, {"big.scene", "-o", "out.bmp"});
            // The buffer is read as inotify_event structures, so it needs their alignment.
            alignas(struct inotify_event) char events[4096];
            bool seen = false;
            while (!seen) {
                // Blocks until something is created in the directory; one read may deliver several
                // events.
                const ssize_t n = read(watch, events, sizeof events);
                ASSERT_GT(n, 0);
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const struct inotify_event*>(events + at);
                    // An event without a name has length 0. The nine characters compared are the
                    // whole prefix ".out.bmp.", so the output file itself does not match.
                    if (e->len && std::strncmp(e->name, ".out.bmp.", 9) == 0) seen = true;
                    // Events vary in size: the 16-byte header is followed by len bytes of padded
                    // name, so with a len of 16 the next event starts 32 bytes further on.
                    at += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
                }
            }
            kill(tool.pid(), signal_number);
            const int status = tool.wait();
            close(watch);
            // Holds whichever side won the race: the temporary file has been either renamed or
            // removed.
            EXPECT_EQ(entries(), (std::vector<std::string>{"big.scene", "ok.scene", "out.bmp"}));
            // The write may still win the race, on a busy machine: try again.
            if (read_file(path("out.bmp")) != kPrecious) continue;
            caught = true;
            // The tool has to die from the signal, not exit with a code after cleaning up, so that
            // a calling shell can tell that it was interrupted.
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << tool.err();
            EXPECT_EQ(WTERMSIG(status), signal_number)
                << "the signal ends the tool as it would have";
        }
        EXPECT_TRUE(caught) << "the write always finished before the signal arrived";
    }
}

TEST_F(ToolOutput, AReaderThatGoesAwayIsABrokenPipe) {
    // Far more than a pipe holds, so the tool is still writing when the
    // reader closes its end.
    write_file(path("big.scene"), "canvas 1000 1000\n");
    ASSERT_EQ(mkfifo(path("out.fifo").c_str(), 0600), 0);
    {
        ToolProcess tool(dir_, {"big.scene", "-o", "out.fifo"});
        // Opening a FIFO for reading waits until the other side opens it for writing, so no
        // further step is needed to bring the two processes together.
        const int reader = open(path("out.fifo").c_str(), O_RDONLY);
        ASSERT_GE(reader, 0);
        char first[2];
        // Two bytes prove that the image has begun. The whole of it is 54 + 3 * 1000 * 1000 =
        // 3000054 bytes, so most is still to be written when the reader closes.
        ASSERT_EQ(read(reader, first, 2), 2);
        EXPECT_EQ(std::string(first, 2), "BM");
        close(reader);
        const int status = tool.wait();
        // By default a write to a pipe without a reader kills the process with SIGPIPE. An
        // ordinary exit shows that the tool gets the write error instead and can report it.
        ASSERT_TRUE(WIFEXITED(status))
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(tool.err(), "veltrane-draw: cannot write 'out.fifo': Broken pipe\n");
    }
    {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);  // the tool must not hold the reading end
        ProcessSetup setup;
        setup.stdout_fd = ends[1];
        ToolProcess tool(dir_, {"big.scene", "-o", "-"}, setup);
        // The parent's copy of the writing end has to go: while it is open, the read below would
        // wait forever if the tool ended without writing.
        close(ends[1]);
        char first[2];
        ASSERT_EQ(read(ends[0], first, 2), 2);
        // This was the last reading end, so the tool's next write fails.
        close(ends[0]);
        const int status = tool.wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(tool.err(), "veltrane-draw: cannot write to standard output: Broken pipe\n");
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"big.scene", "ok.scene", "out.fifo"}));
}

TEST_F(ToolOutput, DevicesAndPipesAreWrittenIntoByTheirName) {
    // The image written to a plain file is the reference for the two pipes below.
    ASSERT_EQ(run("ok.scene -o file.bmp").status, 0);
    // The status of this pipeline is that of cat, so it says nothing about the tool; the
    // comparison of the bytes does.
    const RunResult piped = shell(TOOL " ok.scene -o /dev/stdout | cat > piped.bmp");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(read_file(path("piped.bmp")), read_file(path("file.bmp")));
    ASSERT_EQ(mkfifo(path("out.fifo").c_str(), 0600), 0);
    // The reader goes to the background first, since opening a FIFO for writing waits for a
    // reader. The tool's status is saved in s, because wait, which lets cat finish its copy, would
    // overwrite it.
    const RunResult fifo =
        shell("cat out.fifo > from-fifo.bmp & " TOOL " ok.scene -o out.fifo; s=$?; wait; exit $s");
    ASSERT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(read_file(path("from-fifo.bmp")), read_file(path("file.bmp")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"file.bmp", "from-fifo.bmp", "ok.scene",
                                                   "out.fifo", "piped.bmp"}));
}

TEST_F(ToolOutput, AFullDeviceIsReported) {
    // This device accepts being opened and then fails writes with "no space left", which stands in
    // for a full disk.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    const RunResult named = run("ok.scene -o /dev/full");
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "veltrane-draw: cannot write '/dev/full': No space left on device\n");
    const RunResult standard = shell(TOOL " ok.scene -o - > /dev/full");
    EXPECT_EQ(standard.status, 1);
    EXPECT_EQ(standard.err,
              "veltrane-draw: cannot write to standard output: No space left on device\n");
    // Help text is output too: a failed write must not end with status 0 just because no image was
    // involved.
    const RunResult help = shell(TOOL " --help > /dev/full");
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err,
              "veltrane-draw: cannot write to standard output: No space left on device\n");
}

TEST_F(ToolOutput, SymbolicLinksAreKeptAndTheirTargetWritten) {
    fs::create_directory(path("sub"));
    fs::create_directory(path("elsewhere"));
    write_file(path("elsewhere/real.bmp"), kPrecious);
    // A relative link is read from its own directory; a chain is followed to its end.
    fs::create_symlink("../elsewhere/real.bmp", path("sub/first.bmp"));
    // The chain runs from chain.bmp to sub/first.bmp and on to ../elsewhere/real.bmp, which from
    // sub means elsewhere/real.bmp. Read from the working directory, the last step would leave the
    // test directory.
    fs::create_symlink("sub/first.bmp", path("chain.bmp"));
    fs::create_symlink("made.bmp", path("sub/dangling.bmp"));
    const RunResult chain = run("ok.scene -o chain.bmp");
    ASSERT_EQ(chain.status, 0) << chain.err;
    EXPECT_EQ(read_file(path("elsewhere/real.bmp")).substr(0, 2), "BM");
    // A dangling link: its target is created, as a shell redirect would.
    const RunResult dangling = run("ok.scene -o sub/dangling.bmp");
    ASSERT_EQ(dangling.status, 0) << dangling.err;
    EXPECT_TRUE(fs::is_symlink(path("sub/dangling.bmp")));
    // The file created through the dangling link lies beside the link in sub, and has the same
    // bytes because the scene is the same.
    EXPECT_EQ(read_file(path("sub/made.bmp")), read_file(path("elsewhere/real.bmp")));
    EXPECT_TRUE(fs::is_symlink(path("chain.bmp")) && fs::is_symlink(path("sub/first.bmp")));
    // Had the dangling link been read from the working directory, made.bmp would be listed here.
    EXPECT_EQ(entries(), (std::vector<std::string>{"chain.bmp", "elsewhere", "ok.scene", "sub"}));
    EXPECT_EQ(fs::directory_iterator(path("elsewhere"))->path().filename(), "real.bmp");

    // A loop is the system's error, and nothing is created.
    fs::create_symlink("loop-b.bmp", path("loop-a.bmp"));
    // A link may name something that does not exist yet, so the first link can be made before the
    // second closes the loop.
    fs::create_symlink("loop-a.bmp", path("loop-b.bmp"));
    const RunResult loop = run("ok.scene -o loop-a.bmp");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err,
              "veltrane-draw: cannot write 'loop-a.bmp': Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(path("loop-a.bmp")) && fs::is_symlink(path("loop-b.bmp")));
}

TEST_F(ToolOutput, TheSceneOnStandardInputIsNotOverwritten) {
    const std::string scene = read_file(path("ok.scene"));
    fs::create_symlink("ok.scene", path("alias.scene"));
    // Standard input carries no file name, so the tool has to recognise the file itself; a plain
    // name, a link and a ./ path all lead to the same one.
    for (const char* output : {"ok.scene", "alias.scene", "./ok.scene"}) {
        SCOPED_TRACE(output);
        const RunResult r = shell(std::string(TOOL " - -o ") + output + " < ok.scene");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string("veltrane-draw: the output '") + output +
                             "' is the scene itself (read from standard input)\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(read_file(path("ok.scene")), scene);
    }
    // Standard output appending to the scene, whichever way the scene comes.
    for (const char* scene_source : {"- < ok.scene", "ok.scene"}) {
        SCOPED_TRACE(scene_source);
        const RunResult r = shell(std::string(TOOL " ") + scene_source + " -o - >> ok.scene");
        EXPECT_EQ(r.status, 2);
        // The message has to come first in the error output; what follows it is left open.
        EXPECT_EQ(r.err.find("veltrane-draw: standard output is the scene itself"), 0u) << r.err;
        EXPECT_EQ(read_file(path("ok.scene")), scene);
    }
    // The same scene read from a copy is fine.
    fs::copy_file(path("ok.scene"), path("copy.scene"));
    EXPECT_EQ(shell(TOOL " - -o ok.bmp < copy.scene").status, 0);
}

TEST_F(ToolOutput, AReadOnlyFileIsRefusedAsARedirectWouldBe) {
    write_file(path("out.bmp"), kPrecious);
    // Renaming a new file over this one needs write permission on the directory, not on the file,
    // so the tool has to check the file's own mode to refuse.
    fs::permissions(path("out.bmp"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // root may write any file, as its shell redirects do: the test then runs
    // the tool as an ordinary user, in a directory that user may write.
    ProcessSetup setup;
    if (geteuid() == 0) {
        setup.uid = 65534;
        // The directory is handed over as well, so that the refusal can be blamed on the mode of
        // the file and not on a directory the user cannot write.
        ASSERT_EQ(chown(dir_.c_str(), setup.uid, setup.uid), 0);
        ASSERT_EQ(chown(path("out.bmp").c_str(), setup.uid, setup.uid), 0);
    }
    ToolProcess tool(dir_, {"ok.scene", "-o", "out.bmp"}, setup);
    const int status = tool.wait();
    ASSERT_TRUE(WIFEXITED(status));
    // 126 and 127: the child could not enter the directory or start the tool.
    if (setup.uid != 0 && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127))
        GTEST_SKIP() << "an ordinary user cannot reach " << dir_
                     << " or the tool, so the test cannot drop root";
    // Status 2 and not 1: the tool declines to replace the file, where a missing output directory
    // counts as a failed write.
    EXPECT_EQ(WEXITSTATUS(status), 2) << tool.err();
    EXPECT_EQ(
        tool.err(),
        "veltrane-draw: cannot write 'out.bmp': Permission denied (a file you cannot write is not "
        "replaced)\n");
    EXPECT_EQ(read_file(path("out.bmp")), kPrecious);
    EXPECT_EQ(entries(), (std::vector<std::string>{"ok.scene", "out.bmp"}));
}

TEST_F(ToolOutput, AHardLinkedFileIsRefusedNotSplit) {
    write_file(path("out.bmp"), kPrecious);
    // Both names now share one file. Renaming a new image onto out.bmp would part them and leave
    // the old picture under the other name.
    fs::create_hard_link(path("out.bmp"), path("other-name.bmp"));
    const RunResult r = run("ok.scene -o out.bmp");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("veltrane-draw: cannot write 'out.bmp': it has 2 hard links"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read_file(path("out.bmp")), kPrecious);
    // The count shows that the names still belong together, which equal contents alone would not
    // prove.
    EXPECT_EQ(fs::hard_link_count(path("out.bmp")), 2u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"ok.scene", "other-name.bmp", "out.bmp"}));
    EXPECT_NE(run("--help").out.find("a file with more than one hard link, are refused"),
              std::string::npos)
        << "--help says what happens to hard links";
}

TEST_F(ToolOutput, TheSceneIsReadUpToItsLimit) {
    // The lines take 11, 8 and 1 bytes with their newlines, 20 in all, so limits of 19 and 20 fall
    // on either side of the size.
    write_file(path("twenty.scene"), "canvas 3 2\n#678901\n\n");  // 20 bytes
    fs::create_directory(path("folder.scene"));
    struct Case {
        const char* command;
        int status;
        const char* message;
    };
    // An endless device and an endless pipe have no size to look up, so the limit must act while
    // reading. The limit of 19 is tried on a named file, a redirected one and a pipe. In the
    // pipelines the tool comes last, so the status is its own.
    const Case cases[] = {
        {TOOL " /dev/zero -o out.bmp", 1,
         "veltrane-draw: cannot read '/dev/zero': the scene is larger than 67108864 bytes "
         "(--max-scene-bytes raises "
         "the limit)\n"},
        {"yes 'pixel 1 1 #000000' | " TOOL " --max-scene-bytes 100000 - -o out.bmp", 1,
         "veltrane-draw: cannot read standard input: the scene is larger than 100000 bytes "
         "(--max-scene-bytes "
         "raises the limit)\n"},
        {TOOL " --max-scene-bytes 19 twenty.scene -o out.bmp", 1,
         "veltrane-draw: cannot read 'twenty.scene': the scene is larger than 19 bytes"},
        {TOOL " --max-scene-bytes=19 - -o out.bmp < twenty.scene", 1,
         "veltrane-draw: cannot read standard input: the scene is larger than 19 bytes"},
        {"cat twenty.scene | " TOOL " --max-scene-bytes 19 - -o out.bmp", 1,
         "veltrane-draw: cannot read standard input: the scene is larger than 19 bytes"},
        {TOOL " folder.scene -o out.bmp", 1,
         "veltrane-draw: cannot read 'folder.scene': Is a directory\n"},
        {TOOL " --max-scene-bytes 0 twenty.scene -o out.bmp", 2,
         "veltrane-draw: --max-scene-bytes needs a positive whole number, got '0'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const RunResult r = shell(c.command);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.find(c.message), 0u) << r.err;
        EXPECT_FALSE(fs::exists(path("out.bmp")));
    }
    // At the limit exactly, the scene is read.
    const RunResult fits = shell("cat twenty.scene | " TOOL " --max-scene-bytes 20 - -o out.bmp");
    EXPECT_EQ(fits.status, 0) << fits.err;
}

TEST_F(ToolOutput, OutOfMemoryIsReportedAsSuch) {
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    if (VELTRANE_DRAW_EMULATED)
        GTEST_SKIP() << "the address-space limit binds the emulator, not the tool it runs";
    // 16384 * 16384 is 268435456 pixels, exactly the default pixel limit, so the scene is accepted
    // and the failure comes from the allocation.
    write_file(path("huge.scene"), "canvas 16384 16384\n");
    ProcessSetup setup;
    // 256 shifted left by 20 is 268435456 bytes, about a third of what the image needs.
    setup.address_space = rlim_t{256} << 20;
    ToolProcess tool(dir_, {"huge.scene", "-o", "out.bmp"}, setup);
    const int status = tool.wait();
    // An allocation failure that nobody catches would abort the tool with a signal; an ordinary
    // exit shows that it was handled.
    ASSERT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The size is that of the finished file: 3 * 16384 * 16384 + 54 = 805306422.
    EXPECT_EQ(tool.err(),
              "veltrane-draw: cannot draw the scene: out of memory for a 16384 x 16384 canvas "
              "(805306422 bytes)\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"huge.scene", "ok.scene"}));
}

}  // namespace
}  // namespace veltrane::test
