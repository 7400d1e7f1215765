#include <gtest/gtest.h>

#include <unistd.h>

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
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::TempTree tree{"replay"};
};

// Frames that test every field and the edges of every number a record
// carries: the cursor at both ends of int, the clock wrapping and going back.
std::vector<FrameInput> EdgeFrames() {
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
    const std::string_view records = std::string_view(bytes).substr(replay::HeaderSize);
    PutLittleEndian32(bytes, 24, static_cast<uint32_t>(records.size()));
    PutLittleEndian32(bytes, 28, replay::RecordCrc(0, records));
    return bytes;
}

TEST_F(ReplayFileTest, WrittenFramesComeBackExactly) {
    const std::vector<FrameInput> frames = EdgeFrames();
    replay::ReplayWriter writer;
    std::string error;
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
        std::string Said;                     // how the refusal begins
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "cannot open: No such file or directory"},
        {"empty", [] { return std::string(); }, "truncated"},
        {"garbage", [] { return std::string("\x7f" "ELF\x02\x01\x01 some other program", 26); },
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
             std::string b = good;
             b[replay::HeaderSize + 3] ^= 0x10;
             return b;
         },
         "damaged: the input does not match its checksum"},
        {"unused flag bits",
         [&] {
             std::string b = good;
             b[replay::HeaderSize] |= static_cast<char>(0x40);
             return WithFittingHeader(b);
         },
         "damaged: unreadable input at frame 0"},
        {"more frames than records",
         [&] {
             std::string b = good;
             PutLittleEndian32(b, 12, static_cast<uint32_t>(recordBytes));
             return b;
         },
         "damaged: the header's sizes are impossible"},
        {"fewer frames than records",
         [&] {
             std::string b = good;
             PutLittleEndian32(b, 12, 2);
             return b;
         },
         "damaged: more input than the header's 2 frames"},
        {"a needlessly long number",
         [] {
             // One idle frame whose clock step 1 is written as 0x81 0x00.
             std::string b = replay::EncodeReplay({0, {FrameInput{}}});
             b += std::string("\x00\x81\x00", 3);
             PutLittleEndian32(b, 12, 2);
             return WithFittingHeader(b);
         },
         "damaged: unreadable input at frame 1"},
        {"unfinished",
         [&] {
             std::string b = good;
             PutLittleEndian32(b, 24, replay::UnfinishedLength);
             return b;
         },
         "an unfinished recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = c.Bytes ? Write(c.Name, c.Bytes()) : PathOf(c.Name);
        replay::Replay read;
        std::string error;
        EXPECT_FALSE(replay::ReadReplayFile(path, read, error));
        EXPECT_EQ(error.rfind(c.Said, 0), 0U) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(ReplayFileTest, ARecordingTheGameNeverClosedIsRefusedAsUnfinished) {
    std::string error;
    {
        replay::ReplayWriter writer;
        ASSERT_TRUE(writer.Open(PathOf("cut"), 7, error));
        for (int i = 0; i < 100000; ++i) writer.Append({i % 1600, 450, 1, false, false, i * 17});
        // Part of it is on disk now; the copy is what a crash would leave.
        fs::copy_file(PathOf("cut"), PathOf("crashed"));
        ASSERT_TRUE(writer.Finish(error)) << error;
    }
    ASSERT_GT(fs::file_size(PathOf("crashed")), replay::HeaderSize);
    replay::Replay read;
    EXPECT_FALSE(replay::ReadReplayFile(PathOf("crashed"), read, error));
    EXPECT_EQ(error, "an unfinished recording: the game stopped before closing it");
    EXPECT_TRUE(replay::ReadReplayFile(PathOf("cut"), read, error)) << error;
    EXPECT_EQ(read.Frames.size(), 100000U);
}

TEST_F(ReplayFileTest, AnUnwritablePlaceIsSaidAtOpen) {
    replay::ReplayWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Open(PathOf("no/such/dir/run"), 1, error));
    EXPECT_EQ(error, "cannot write: No such file or directory");
}

}  // namespace
