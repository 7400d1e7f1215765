/*
 * Checks that recorded input survives the trip through a replay file, and that a file which is not
 * a whole replay is refused with a message on one line. Small frame lists are encoded, then cut or
 * patched at fixed header offsets, so each refusal has one known cause. Other tests drive the
 * writer through its order of calls, Open, Append for each frame, then Finish, and look at the
 * disk in between: frames gather in a ".part" file, and the asked-for name is filled only by
 * Finish. Every test works in its own temporary tree.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LittleEndian.h"
#include "TempTree.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayWriter.h"

namespace {

namespace fs = std::filesystem;
using play::FrameInput;

class ReplayFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return tree.Path(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the path is handed to a reader.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }
    static std::string Bytes(const std::string& path) {
        // Stream-buffer iterators take the bytes raw, without skipping white space. A file that
        // cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::TempTree tree{"replay"};
};

// Frames that test every field and the edges of every number a record
// carries: the cursor at both ends of int, the clock wrapping and going back.
std::vector<FrameInput> EdgeFrames() {
    // Eight frames, a number that the refusals below repeat. Between neighbours the cursor jumps
    // by more than an int can hold, and the clock goes from INT_MAX to INT_MIN, which is a step of
    // 1 when it wraps, so differences must be taken in wrapping arithmetic.
    return {
        {800, 450, 0, false, false, 0},
        {800, 450, 0, false, false, 16},  // idle
        {INT_MIN, INT_MAX, 7, true, false, 33},
        {INT_MAX, INT_MIN, 1, false, false, INT_MAX},
        {INT_MAX, INT_MIN, 2, true, false, INT_MIN},  // the clock wraps
        {-5, 0, 4, false, false, 100},
        {-5, 0, 0, false, false, 50},  // and goes back
        {1599, 899, 1, false, true, 66},
    };
}

using testsupport::PutLittleEndian32;

// A replay whose header's length and checksum are made to fit its records,
// so only what the records say is wrong.
std::string WithFittingHeader(std::string bytes) {
    // The view stays valid while the header is patched, because the string keeps its size. The
    // record length sits at offset 24 and the checksum at 28. Call this last, after every change
    // to the records, or the checksum is refused before the records are looked at.
    const std::string_view records = std::string_view(bytes).substr(replay::HeaderSize);
    PutLittleEndian32(bytes, 24, static_cast<uint32_t>(records.size()));
    PutLittleEndian32(bytes, 28, replay::RecordCrc(0, records));
    return bytes;
}

TEST_F(ReplayFileTest, WrittenFramesComeBackExactly) {
    const std::vector<FrameInput> frames = EdgeFrames();
    replay::ReplayWriter writer;
    std::string error;
    // The seed fills all eight bytes and has the top bit of each half set, so a lost half or a
    // sign extension would show.
    ASSERT_TRUE(writer.Open(PathOf("run"), 0xFEEDFACECAFEBEEFull, error)) << error;
    for (const FrameInput& frame : frames) writer.Append(frame);
    ASSERT_TRUE(writer.Finish(error)) << error;

    replay::Replay read;
    ASSERT_TRUE(replay::ReadReplayFile(PathOf("run"), read, error)) << error;
    EXPECT_EQ(read.Seed, 0xFEEDFACECAFEBEEFull);
    EXPECT_EQ(read.Frames, frames);
    // The writer and the whole-file encoder agree byte for byte.
    EXPECT_EQ(Bytes(PathOf("run")), replay::EncodeReplay(read));
}

TEST_F(ReplayFileTest, AnIdleFrameTakesTwoBytes) {
    replay::Replay run{1, std::vector<FrameInput>(600, FrameInput{0, 0, 0, false, false, 0})};
    // The clock climbs to 599 * 17 = 10183, too much for one byte, yet each frame adds only 17.
    // Two bytes a frame are enough only if the step is stored and not the clock itself.
    for (size_t i = 0; i < run.Frames.size(); ++i) run.Frames[i].Clock = static_cast<int>(i * 17);
    EXPECT_EQ(replay::EncodeReplay(run).size(), replay::HeaderSize + 2 * 600);
}

TEST_F(ReplayFileTest, RefusesAnythingButAWholeReplayOnOneLine) {
    const replay::Replay run{42, EdgeFrames()};
    const std::string good = replay::EncodeReplay(run);
    ASSERT_EQ(good.compare(0, 8, "VASKRPLY"), 0);
    const size_t recordBytes = good.size() - replay::HeaderSize;

    struct Case {
        const char* Name;
        std::function<std::string()> Bytes;  // empty: no file at all
        std::string Said;                    // how the refusal begins
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "cannot open: no such file"},
        {"empty", [] { return std::string(); }, "truncated"},
        {"garbage",
         [] {
             // The literal is split after \x7f because E is a hex digit and would be read as part
             // of the escape. The length 26 counts the text without its closing zero.
             return std::string("\x7f"
                                "ELF\x02\x01\x01 some other program",
                                26);
         },
         "not a Vaskorel replay"},
        {"text", [] { return std::string("VASKOREL replay, honest\n"); }, "not a Vaskorel replay"},
        {"another version",
         [&] {
             std::string b = good;
             b[8] = 2;
             return b;
         },
         "a replay of format version 2, but this game plays version 1"},
        {"header cut", [&] { return good.substr(0, 20); }, "truncated: the header is incomplete"},
        {"records cut", [&] { return good.substr(0, good.size() - 3); },
         "truncated: " + std::to_string(recordBytes - 3) + " of " + std::to_string(recordBytes) +
             " bytes of input are present"},
        {"bytes after", [&] { return good + "xyz"; }, "damaged: 3 bytes follow the input"},
        {"a flipped bit",
         [&] {
             // The header is left as it was, so length and frame count still fit and only the
             // checksum can tell.
             std::string b = good;
             b[replay::HeaderSize + 3] ^= 0x10;
             return b;
         },
         "damaged: the input does not match its checksum"},
        {"unused flag bits",
         [&] {
             // The first record byte holds frame 0's flags. With the checksum made to fit again,
             // the refusal has to come from reading the record itself.
             std::string b = good;
             b[replay::HeaderSize] |= static_cast<char>(0x40);
             return WithFittingHeader(b);
         },
         "damaged: unreadable input at frame 0"},
        {"more frames than records",
         [&] {
             // Offset 12 holds the frame count. A frame takes at least two bytes, so as many
             // frames as there are record bytes can never fit, and the header alone gives this
             // away.
             std::string b = good;
             PutLittleEndian32(b, 12, static_cast<uint32_t>(recordBytes));
             return b;
         },
         "damaged: the header's sizes are impossible"},
        {"fewer frames than records",
         [&] {
             // Length and checksum still match the records, as neither covers the frame count.
             // Reading stops after two frames and finds the other six left over.
             std::string b = good;
             PutLittleEndian32(b, 12, 2);
             return b;
         },
         "damaged: more input than the header's 2 frames"},
        {"a needlessly long number",
         [] {
             // One idle frame whose clock step 1 is written as 0x81 0x00.
             std::string b = replay::EncodeReplay({0, {FrameInput{}}});
             // In 0x81 the high bit says that another byte follows and the low seven bits hold 1;
             // the 0x00 adds nothing, so the value is 1, which the single byte 0x01 also says.
             // Refusing the longer form leaves each number one spelling. The length 3 is needed
             // because the bytes contain zeros.
             b += std::string("\x00\x81\x00", 3);
             PutLittleEndian32(b, 12, 2);
             return WithFittingHeader(b);
         },
         "damaged: unreadable input at frame 1"},
        // A recording never closed reads to its last whole frame, but the
        // part its header vouches for must be there and match its checksum.
        {"unfinished, damaged where vouched for",
         [&] {
             std::string b = good;
             PutLittleEndian32(b, 24, replay::UnfinishedLength);
             b[replay::HeaderSize + 3] ^= 0x10;
             return b;
         },
         "damaged: "},
        {"unfinished, shorter than vouched for",
         [&] {
             // Four bytes end inside the first record, whose cursor position alone needs more than
             // a flag byte and three others, so none of the eight frames counted in the header is
             // whole.
             std::string b = good.substr(0, replay::HeaderSize + 4);
             PutLittleEndian32(b, 24, replay::UnfinishedLength);
             return b;
         },
         "truncated: 0 of the 8 frames written are present"},
        {"unfinished, unused flag bits after the vouched part",
         [&] {
             std::string b = good;
             PutLittleEndian32(b, 24, replay::UnfinishedLength);
             // This byte lies past what the checksum covers. It must not pass for a frame cut
             // short by a kill: its flags are already wrong, so the file is refused.
             b += '\x40';
             return b;
         },
         "damaged: unreadable input at frame 8"},
    };
    // Nothing but a regular file is opened: a pipe nobody writes to would
    // stall the game for ever.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    fs::create_directories(PathOf("directory"));
    for (const auto& [name, said] : {std::pair{"pipe", "cannot open: a named pipe, not a file"},
                                     std::pair{"directory", "cannot open: a directory, not a file"}}) {
        replay::Replay read;
        std::string error;
        EXPECT_FALSE(replay::ReadReplayFile(PathOf(name), read, error));
        EXPECT_EQ(error, said);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case's name is also its file name, so names must be unique and free of slashes. A
        // null function writes nothing, which leaves the path missing.
        const std::string path = c.Bytes ? Write(c.Name, c.Bytes()) : PathOf(c.Name);
        replay::Replay read;
        std::string error;
        EXPECT_FALSE(replay::ReadReplayFile(path, read, error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected words.
        EXPECT_EQ(error.rfind(c.Said, 0), 0U) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(ReplayFileTest, ARecordingTheGameNeverClosedReadsToItsLastWholeFrame) {
    std::string error;
    std::vector<FrameInput> played;
    replay::ReplayWriter writer;
    ASSERT_TRUE(writer.Open(PathOf("cut"), 7, error));
    // Enough frames that the writer must put many on disk before Finish; the size check on the
    // part file below relies on it.
    for (int i = 0; i < 100000; ++i) {
        played.push_back({i % 1600, 450, i % 3 == 0 ? 1 : 0, false, false, i * 17});
        writer.Append(played.back());
    }
    // Nothing is at the name asked for until the recording is complete; the
    // frames so far are on disk beside it, as a kill would leave them.
    EXPECT_FALSE(fs::exists(PathOf("cut")));
    const std::string part = Bytes(writer.PartPath());
    ASSERT_GT(part.size(), replay::HeaderSize + 100000);
    // A kill (or a full disk) in the middle of a write leaves part of the
    // next frames after those the header counts.
    replay::Replay flushed;
    ASSERT_TRUE(replay::ParseReplay(part, flushed, error)) << error;
    ASSERT_FALSE(flushed.Frames.empty());
    std::string next;
    // A record is written relative to the frame before it, so the continuation has to start from
    // the last frame on disk, not the last one played. Two frames are added and the final byte
    // dropped, leaving one whole frame and one cut.
    replay::EncodeFrame(flushed.Frames.back(), {5, 6, 1, false, false, 1}, next);
    replay::EncodeFrame({5, 6, 1, false, false, 1}, {700, 800, 0, false, false, 2}, next);
    Write("killed", part + next.substr(0, next.size() - 1));
    replay::Replay read;
    ASSERT_TRUE(replay::ReadReplayFile(PathOf("killed"), read, error)) << error;
    EXPECT_TRUE(read.Unfinished);
    EXPECT_EQ(read.Seed, 7u);
    ASSERT_EQ(read.Frames.size(), flushed.Frames.size() + 1);
    // The made-up frame is taken off first, since the rest must equal the start of what was
    // played. Frames still in the writer's memory are not in the part file, so only a prefix can
    // be compared.
    const std::vector<FrameInput> kept(read.Frames.begin(), read.Frames.end() - 1);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), played.begin()));
    EXPECT_EQ(read.Frames.back(), (FrameInput{5, 6, 1, false, false, 1}));

    // The damaged copy was a separate file, so the writer can still finish its own, with the
    // frames it had yet to write.
    ASSERT_TRUE(writer.Finish(error)) << error;
    EXPECT_FALSE(fs::exists(writer.PartPath()));
    ASSERT_TRUE(replay::ReadReplayFile(PathOf("cut"), read, error)) << error;
    EXPECT_FALSE(read.Unfinished);
    EXPECT_EQ(read.Frames, played);
}

// How a recording can end or be started, short of the game itself: each
// leaves a readable file, and no recording is lost or replaced unfinished.
TEST_F(ReplayFileTest, RecordingsSurviveEveryEnding) {
    const std::vector<FrameInput> frames = EdgeFrames();
    std::string error;
    {
        SCOPED_TRACE("an existing file stays until the new recording is complete");
        Write("existing", "an older recording");
        replay::ReplayWriter writer;
        ASSERT_TRUE(writer.Open(PathOf("existing"), 3, error)) << error;
        for (const FrameInput& frame : frames) writer.Append(frame);
        EXPECT_EQ(Bytes(PathOf("existing")), "an older recording");
        ASSERT_TRUE(writer.Finish(error)) << error;
        replay::Replay read;
        ASSERT_TRUE(replay::ReadReplayFile(PathOf("existing"), read, error)) << error;
        EXPECT_EQ(read.Frames, frames);
    }
    {
        SCOPED_TRACE("two writers");
        replay::ReplayWriter first, second;
        ASSERT_TRUE(first.Open(PathOf("shared"), 1, error)) << error;
        EXPECT_FALSE(second.Open(PathOf("shared"), 2, error));
        EXPECT_EQ(error, "another game is recording into this file");
        // The refused second writer must leave the first one's file alone, so the first goes on
        // and finishes.
        first.Append(frames[0]);
        ASSERT_TRUE(first.Finish(error)) << error;
    }
    {
        SCOPED_TRACE("a recording left unfinished is kept, not overwritten");
        // Takes the finished recording of the block above as its content, so that block has to run
        // first. The name is the one a writer for "left" would use for its own part file.
        Write("left.part", Bytes(PathOf("shared")));
        replay::ReplayWriter writer;
        EXPECT_FALSE(writer.Open(PathOf("left"), 1, error));
        EXPECT_EQ(error, "cannot write: " + PathOf("left.part") +
                             " holds a recording a game left unfinished; replay it, rename or remove it first");
    }
    {
        SCOPED_TRACE("not a regular file");
        ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
        replay::ReplayWriter writer;
        EXPECT_FALSE(writer.Open(PathOf("fifo"), 1, error));
        EXPECT_EQ(error, "cannot write: not a regular file (a recording is written only to one)");
        EXPECT_FALSE(writer.Open("", 1, error));
        EXPECT_EQ(error, "an empty file name");
    }
    {
        SCOPED_TRACE("a file-size limit: said once, the frames before kept");
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error the writer can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // Only the soft limit is lowered, as a process may raise that again up to the hard one
        // without special rights. It holds for the whole process, so it is put back before the
        // messages are checked.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        replay::ReplayWriter writer;
        ASSERT_TRUE(writer.Open(PathOf("limited"), 9, error)) << error;
        std::vector<std::string> said;
        for (int i = 0; i < 100000; ++i) {
            writer.Append({i % 1600, i % 900, 0, false, false, i * 16});
            // A failure is handed out once: later calls return false although frames keep coming,
            // so the list must end with a single entry.
            if (writer.TakeFailure(error)) said.push_back(error);
        }
        EXPECT_FALSE(writer.Finish(error));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "cannot write the recording: File too large; the game goes on without recording, "
                           "the frames before are kept in " +
                               PathOf("limited.part"));
        EXPECT_EQ(error, "");  // said already
        replay::Replay read;
        ASSERT_TRUE(replay::ReadReplayFile(PathOf("limited.part"), read, error)) << error;
        EXPECT_TRUE(read.Unfinished);
        // The file cannot exceed 4096 bytes, so more than 1000 frames means about four bytes each
        // at most: the small cursor and clock steps have to be stored briefly, and the file filled
        // nearly to the limit.
        EXPECT_GT(read.Frames.size(), 1000u);
    }
}

TEST_F(ReplayFileTest, AnUnwritablePlaceIsSaidAtOpen) {
    replay::ReplayWriter writer;
    std::string error;
    // Missing directories are not created, and the error comes from Open, before a frame has been
    // played.
    EXPECT_FALSE(writer.Open(PathOf("no/such/dir/run"), 1, error));
    EXPECT_EQ(error, "cannot write: No such file or directory");
}

}  // namespace
