/*
 * Checks the client that packs memory reads and writes into a shared area and has the simulator
 * module serve them in one message. The client is a set of functions over one process-wide link,
 * so a test installs its host, opens the link, queues requests with IpcRead and IpcWrite and sends
 * them with IpcProcess, which copies the answers to the callers' buffers. A virtual clock makes
 * pauses and time-outs exact numbers. The hook given to SetTamper runs after the module has served
 * the area and before the client copies from it, which is how altered answers are produced.
 */
#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/virtual/VirtualClock.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// Reads the lowest byte first, byte by byte, because headers can start at unaligned places such as
// 18.
std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

void Store32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t NameCounter(const std::string& name) {
    return std::uint32_t(std::stoul(name.substr(name.rfind(':') + 1), nullptr, 16));
}

class IpcClientTest : public ::testing::Test {
protected:
    void SetUp() override { IpcUseHost(host); }
    void TearDown() override { IpcClose(); }

    void Open() {
        ASSERT_TRUE(IpcOpen(0, result));
        ASSERT_EQ(result, IpcOk);
    }

    // Queues one read that leaves the next request at `at` bytes into the area.
    void QueueFillerTo(std::uint32_t at) {
        // A read takes its header plus its data, so reaching 0x7EE0 needs 0x7EE0 - 16 = 0x7ED0
        // bytes of data.
        filler.assign(at - kIpcReadHeader, 0xEE);
        ASSERT_TRUE(IpcRead(0x0100, std::uint32_t(filler.size()), filler.data(), result));
    }

    std::uint8_t* Area() { return host.MappingBytes(host.LastMappingName()); }

    VirtualClock clock;
    FsuipcModule module;
    InprocIpcHost host{module, clock};
    // Starts at a value no test expects, so a call that leaves the code unset cannot pass by
    // chance.
    std::uint32_t result = 0xFFFF;
    // Kept in the fixture because IpcProcess writes into it after QueueFillerTo has returned.
    std::vector<std::uint8_t> filler;
};

TEST_F(IpcClientTest, OpenWritesLibraryVersionInOneExchangeAndOnePause) {
    host.SetProcessId(0x1A2C);
    Open();
    EXPECT_TRUE(std::regex_match(host.LastMappingName(), std::regex("FsasmLib:IPC:1A2C:[1-9A-F][0-9A-F]*")))
        << host.LastMappingName();
    EXPECT_EQ(module.LibraryVersion(), 1004);
    EXPECT_EQ(host.SendCount(), 1);
    EXPECT_EQ(host.SleepCount(), 1);
    EXPECT_EQ(clock.NowMs(), 100);
}

TEST_F(IpcClientTest, ReadsAndWritesInOneBatch) {
    Open();
    module.WriteValue(0x0574, 4, 1234567);
    module.WriteValue(0x0366, 2, -2);
    module.WriteValue(0x029C, 1, 1);
    std::int32_t altitude = 0;
    std::int16_t onGround = 0;
    std::int8_t pitot = 0;
    const std::int32_t command = 2;
    // The requests start at 0, 20, 36 and 54, as a read header takes 16 bytes and a write header
    // 12, and the data is not padded. Destinations are filled by IpcProcess, not by IpcRead.
    ASSERT_TRUE(IpcRead(0x0574, 4, &altitude, result));
    ASSERT_TRUE(IpcWrite(0x31F4, 4, &command, result));
    ASSERT_TRUE(IpcRead(0x0366, 2, &onGround, result));
    ASSERT_TRUE(IpcRead(0x029C, 1, &pitot, result));
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(result, IpcOk);
    EXPECT_EQ(altitude, 1234567);
    EXPECT_EQ(onGround, -2);
    EXPECT_EQ(pitot, 1);
    EXPECT_EQ(module.LastPushbackCommand(), 2);
}

TEST_F(IpcClientTest, WriteCopiesTheSourceWhenQueued) {
    Open();
    std::int32_t value = 7;
    ASSERT_TRUE(IpcWrite(0x31F4, 4, &value, result));
    value = 9;
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(module.LastPushbackCommand(), 7);
}

struct LimitCase {
    bool isRead;
    std::uint32_t size;
    bool accepted;
};

class IpcClientLimitTest : public IpcClientTest, public ::testing::WithParamInterface<LimitCase> {};

// From 0x7EE0 there are 32 bytes left up to 0x7F00. A read of 12 uses 16 + 12 + 4 for the
// terminator and a write of 16 uses 12 + 16 + 4, so both fit exactly and one byte more is refused.
TEST_P(IpcClientLimitTest, AreaLimitCountsHeaderDataAndTerminator) {
    const LimitCase c = GetParam();
    Open();
    QueueFillerTo(0x7EE0);
    std::vector<std::uint8_t> data(c.size, 0x11);
    const bool queued = c.isRead ? IpcRead(0x0200, c.size, data.data(), result)
                                 : IpcWrite(0x0200, c.size, data.data(), result);
    EXPECT_EQ(queued, c.accepted);
    EXPECT_EQ(result, c.accepted ? IpcOk : IpcBufferFull);
    // A refused request leaves what was queued before it in place.
    module.WriteValue(0x0100, 1, 0x5A);
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(filler[0], 0x5A);
}

INSTANTIATE_TEST_SUITE_P(Limits, IpcClientLimitTest,
                         ::testing::Values(LimitCase{true, 12, true}, LimitCase{true, 13, false},
                                           LimitCase{false, 16, true}, LimitCase{false, 17, false}));

// In 32 bits 0xFFFFFFF8 + 16 wraps to 8 and 0xFFFFFFF8 + 12 wraps to 4, so a plain sum would look
// small enough to fit and the copy would run over. The limit has to be tested without such a sum.
TEST_F(IpcClientTest, HugeSizeIsRefusedNotWrappedAround) {
    Open();
    std::uint8_t byte = 0;
    EXPECT_FALSE(IpcRead(0, 0xFFFFFFF8u, &byte, result));
    EXPECT_EQ(result, IpcBufferFull);
    EXPECT_FALSE(IpcWrite(0, 0xFFFFFFF8u, &byte, result));
    EXPECT_EQ(result, IpcBufferFull);
}

TEST_F(IpcClientTest, SizeZeroRequestsTakeOnlyTheirHeaders) {
    Open();
    std::array<std::uint8_t, 16> seen{};
    // Sixteen bytes from 16 on cover the 12-byte write header and the kind word of the read after
    // it. They are saved during the exchange because the client can alter kind words while copying
    // back.
    module.SetTamper([&](std::uint8_t* area, std::uint32_t) { std::memcpy(seen.data(), area + 16, 16); });
    std::uint8_t untouched = 0x77;
    std::uint8_t after = 0;
    module.WriteValue(0x0281, 1, 0x42);
    ASSERT_TRUE(IpcRead(0x0280, 0, &untouched, result));
    ASSERT_TRUE(IpcWrite(0x0280, 0, &untouched, result));
    ASSERT_TRUE(IpcRead(0x0281, 1, &after, result));
    ASSERT_TRUE(IpcProcess(result));
    // The write header follows the read header at 16, the next read at 28.
    EXPECT_EQ(Load32(seen.data()), kIpcKindWrite);
    EXPECT_EQ(Load32(seen.data() + 12), kIpcKindRead);
    EXPECT_EQ(untouched, 0x77);
    EXPECT_EQ(after, 0x42);
}

TEST_F(IpcClientTest, ProcessWithNothingQueuedSendsNothing) {
    Open();
    const int sends = host.SendCount();
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcNoRequests);
    EXPECT_EQ(host.SendCount(), sends);
}

struct SendFailureCase {
    const char* name;
    ModuleMode mode;
    std::uint32_t sendError;
    IpcResult code;
    std::int64_t elapsedMs;
};

class IpcClientSendFailureTest : public IpcClientTest, public ::testing::WithParamInterface<SendFailureCase> {};

// Nine attempts have eight pauses between them and none after the last. A time-out costs 2000 ms
// an attempt, 18800 ms in all with the pauses, while a refused send fails at once and leaves just
// the 800 ms of pauses.
TEST_P(IpcClientSendFailureTest, NineAttemptsThenTheBatchIsDiscarded) {
    const SendFailureCase c = GetParam();
    Open();
    std::int32_t value = 55;
    module.WriteValue(0x0574, 4, 1000);
    module.SetMode(c.mode, 5000);
    host.Fail().sendError = c.sendError;
    const int sends = host.SendCount();
    const int sleeps = host.SleepCount();
    const std::int64_t start = clock.NowMs();
    ASSERT_TRUE(IpcRead(0x0574, 4, &value, result));
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, c.code);
    EXPECT_EQ(host.SendCount() - sends, 9);
    EXPECT_EQ(host.SleepCount() - sleeps, 8);
    EXPECT_EQ(clock.NowMs() - start, c.elapsedMs);
    EXPECT_EQ(value, 55);
    // The failed batch is gone; a caller who wants to try again has to queue its requests anew.
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcNoRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, IpcClientSendFailureTest,
    ::testing::Values(SendFailureCase{"Silent", ModuleMode::Silent, 0, IpcTimedOut, 9 * 2000 + 8 * 100},
                      SendFailureCase{"TooLate", ModuleMode::Late, 0, IpcTimedOut, 9 * 2000 + 8 * 100},
                      SendFailureCase{"SendError", ModuleMode::Normal, 5, IpcSendFailed, 8 * 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IpcClientTest, LateAnswerWithinTheTimeOutSucceeds) {
    Open();
    // One millisecond inside the limit. The elapsed time of exactly 1999 also shows that no retry
    // and no pause took place.
    module.SetMode(ModuleMode::Late, 1999);
    module.WriteValue(0x0574, 4, 321);
    std::int32_t value = 0;
    const std::int64_t start = clock.NowMs();
    ASSERT_TRUE(IpcRead(0x0574, 4, &value, result));
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(value, 321);
    EXPECT_EQ(clock.NowMs() - start, 1999);
}

TEST_F(IpcClientTest, ReplyOtherThanOneIsBadDataAndCopiesNothing) {
    Open();
    module.SetMode(ModuleMode::AnswerZero);
    std::int32_t value = 55;
    ASSERT_TRUE(IpcRead(0x3304, 4, &value, result));
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcBadData);
    EXPECT_EQ(value, 55);
}

TEST_F(IpcClientTest, SecondOpenReportsAlreadyOpenAndLeavesTheLinkWorking) {
    Open();
    const std::string name = host.LastMappingName();
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcAlreadyOpen);
    EXPECT_EQ(host.LastMappingName(), name);
    std::uint32_t version = 0;
    ASSERT_TRUE(IpcRead(0x3304, 4, &version, result));
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(version, FsuipcModule::kDefaultModuleVersion);
}

// The default module reports simulator 7, so asking for 6 fails after the mapping was made. The
// name counter goes up with failed opens as well, so the next attempt does not reuse the name.
TEST_F(IpcClientTest, WrongSimulatorReleasesTheMappingAndTheNextOpenUsesTheNextName) {
    EXPECT_FALSE(IpcOpen(6, result));
    EXPECT_EQ(result, IpcWrongSimulator);
    EXPECT_EQ(host.LiveMappings(), 0u);
    EXPECT_EQ(host.LiveAtoms(), 0u);
    const std::uint32_t first = NameCounter(host.LastMappingName());
    ASSERT_TRUE(IpcOpen(7, result));
    EXPECT_EQ(result, IpcOk);
    EXPECT_EQ(NameCounter(host.LastMappingName()), first + 1);
}

TEST_F(IpcClientTest, SimulatorVersionSixIsAcceptedWhenAskedFor) {
    FsuipcModule fs2002(6);
    InprocIpcHost host2002(fs2002, clock);
    IpcUseHost(host2002);
    EXPECT_TRUE(IpcOpen(6, result));
    // Closing and switching back come before the local host goes out of scope; otherwise TearDown
    // would close a link on a destroyed host.
    IpcClose();
    IpcUseHost(host);
}

// The simulator word has two halves: the upper one must be 0xFADE and the lower one is the
// simulator version, so 0xFADE0007 is a valid word for version 7.
struct VersionCase {
    const char* name;
    std::uint32_t moduleVersion;
    std::uint32_t simulatorWord;
    const char* windowClass;
    IpcResult code;
    int sends;
};

class IpcClientVersionTest : public IpcClientTest, public ::testing::WithParamInterface<VersionCase> {};

// Words of 0 mean not reported yet and are polled with one pause per exchange, five at most; the
// other words here are judged after the first exchange. When they stay 0, the window class decides
// between IpcWrongVersion and IpcNoServer.
TEST_P(IpcClientVersionTest, OpenChecksTheVersionWords) {
    const VersionCase c = GetParam();
    module.SetVersionWords(c.moduleVersion, c.simulatorWord);
    module.SetWindowClass(c.windowClass);
    EXPECT_EQ(IpcOpen(0, result), c.code == IpcOk);
    EXPECT_EQ(result, c.code);
    EXPECT_EQ(host.SendCount(), c.sends);
    EXPECT_EQ(host.SleepCount(), c.sends);
    if (c.code != IpcOk) {
        EXPECT_EQ(host.LiveMappings(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, IpcClientVersionTest,
    ::testing::Values(VersionCase{"NeverReported", 0, 0, "UIPCMAIN", IpcWrongVersion, 5},
                      VersionCase{"NeverReportedViaSimulatorWindow", 0, 0, "FS98MAIN", IpcNoServer, 5},
                      VersionCase{"ModuleTooOld", 0x19980004, 0xFADE0007, "UIPCMAIN", IpcWrongVersion, 1},
                      VersionCase{"OldestAccepted", 0x19980005, 0xFADE0007, "UIPCMAIN", IpcOk, 1},
                      VersionCase{"NotTagged", 0x34560000, 0xFADF0007, "UIPCMAIN", IpcWrongVersion, 1},
                      VersionCase{"SimulatorWindowAccepted", 0x34560000, 0xFADE0007, "FS98MAIN", IpcOk, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IpcClientTest, VersionsThatArriveLateEndThePolling) {
    module.SetVersionWords(0, 0xFADE0007);
    int served = 0;
    // The module version shows up with the third exchange.
    module.SetTamper([&](std::uint8_t*, std::uint32_t) {
        // Changing the words after the second exchange makes the third the first to see them, and
        // three pauses of 100 ms give 300. A simulator word alone does not end the polling.
        if (++served == 2) module.SetVersionWords(FsuipcModule::kDefaultModuleVersion, 0xFADE0007);
    });
    ASSERT_TRUE(IpcOpen(7, result));
    EXPECT_EQ(host.SendCount(), 3);
    EXPECT_EQ(clock.NowMs(), 300);
}

TEST_F(IpcClientTest, NoModuleWindowIsNoSimulator) {
    host.SetRunning(false);
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcNoSimulator);
    EXPECT_EQ(host.SendCount(), 0);
}

TEST_F(IpcClientTest, OpenFailuresReleaseWhatWasCreated) {
    struct Case {
        // A pointer to member picks the one flag to raise; the faults are cleared first in each
        // round so that they do not add up.
        bool InprocIpcHost::Faults::*fault;
        IpcResult code;
    };
    const Case cases[] = {{&InprocIpcHost::Faults::registerMessage, IpcRegisterFailed},
                          {&InprocIpcHost::Faults::addAtom, IpcAtomFailed},
                          {&InprocIpcHost::Faults::createMapping, IpcMappingFailed},
                          {&InprocIpcHost::Faults::mapView, IpcViewFailed}};
    for (const Case& c : cases) {
        host.Fail() = {};
        host.Fail().*c.fault = true;
        EXPECT_FALSE(IpcOpen(0, result));
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(host.LiveMappings(), 0u);
        EXPECT_EQ(host.LiveAtoms(), 0u);
        EXPECT_FALSE(IpcProcess(result));
        EXPECT_EQ(result, IpcNotOpen);
    }
}

TEST_F(IpcClientTest, MappingNameInUseIsRefused) {
    Open();
    const std::string name = host.LastMappingName();
    IpcClose();
    // Someone holds the name the next open will form.
    char next[64];
    std::snprintf(next, sizeof next, "FsasmLib:IPC:%X:%X", host.GetCurrentProcessId(), NameCounter(name) + 1);
    bool existed = false;
    const IpcHost::Handle other = host.CreateFileMapping(next, kIpcMappingSize, existed);
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcMappingFailed);
    // The one mapping left belongs to the other holder; the client has given back its own handle
    // and no more.
    EXPECT_EQ(host.LiveMappings(), 1u);
    host.CloseHandle(other);
    EXPECT_EQ(host.LiveMappings(), 0u);
}

TEST_F(IpcClientTest, AtomsOfFailedOpensAreReusedSoTheLinkStillOpens) {
    host.Fail().createMapping = true;
    // Windows has 16384 string atoms, 0xC000 to 0xFFFF, so a client that kept one per failed open
    // would run out long before 100000 rounds.
    for (int i = 0; i < 100000; ++i) ASSERT_FALSE(IpcOpen(0, result)) << i;
    EXPECT_EQ(result, IpcMappingFailed);
    EXPECT_EQ(host.LiveAtoms(), 0u);
    host.Fail().createMapping = false;
    EXPECT_TRUE(IpcOpen(0, result));
}

TEST_F(IpcClientTest, FailedExchangeWhileOpeningClosesWithItsCode) {
    module.SetMode(ModuleMode::AnswerZero);
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcBadData);
    EXPECT_EQ(host.LiveMappings(), 0u);
}

// With 4-byte reads the requests start at 0, 20 and 40. Copying back stops at the first header
// that is not as expected, marks it as the end and keeps what was copied before. IpcProcess still
// returns true, so the untouched values are the sign of it.
TEST_F(IpcClientTest, UnknownKindMidBatchStopsTheCopyBack) {
    Open();
    module.WriteValue(0x0574, 4, 111);
    module.WriteValue(0x02B4, 4, 222);
    module.WriteValue(0x02BC, 4, 333);
    module.SetTamper();  // the second request's kind becomes 7
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(IpcRead(0x0574, 4, &a, result));
    ASSERT_TRUE(IpcRead(0x02B4, 4, &b, result));
    ASSERT_TRUE(IpcRead(0x02BC, 4, &c, result));
    ASSERT_TRUE(IpcProcess(result));
    EXPECT_EQ(a, 111);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(Load32(Area() + 20), kIpcKindEnd);
}

struct TamperCase {
    const char* name;
    std::uint32_t at;  // byte in the area
    std::uint32_t value;
};

class IpcClientTamperTest : public IpcClientTest, public ::testing::WithParamInterface<TamperCase> {};

// Two 2-byte reads into the middle of a guarded buffer; the module rewrites one header word of the
// first. Nothing outside the two destinations may change, and the second is not copied either.
TEST_P(IpcClientTamperTest, ChangedHeaderCannotMoveTheCopy) {
    const TamperCase c = GetParam();
    Open();
    module.WriteValue(0x0100, 8, 0x0102030405060708);
    std::array<std::uint8_t, 16> guarded;
    guarded.fill(0xCC);
    module.SetTamper([&](std::uint8_t* area, std::uint32_t) { Store32(area + c.at, c.value); });
    ASSERT_TRUE(IpcRead(0x0100, 2, guarded.data() + 4, result));
    ASSERT_TRUE(IpcRead(0x0102, 2, guarded.data() + 8, result));
    ASSERT_TRUE(IpcProcess(result));
    for (std::size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(guarded[i], 0xCC) << "byte " << i;
    EXPECT_EQ(Load32(Area()), kIpcKindEnd);
}

// A size of 0x4000 still lies inside the area and a size of 0 copies nothing, so a bounds check
// alone would accept both; the header has to match what was queued.
INSTANTIATE_TEST_SUITE_P(Tampering, IpcClientTamperTest,
                         ::testing::Values(TamperCase{"Kind", 0, kIpcKindWrite}, TamperCase{"Offset", 4, 0x0000},
                                           TamperCase{"SizeGrown", 8, 0x4000}, TamperCase{"SizeShrunk", 8, 0},
                                           TamperCase{"Destination", 12, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IpcClientTest, TamperedLaterRequestKeepsEarlierResults) {
    Open();
    module.WriteValue(0x0100, 4, 0x01020304);
    std::uint16_t first = 0, second = 0;
    // The second request starts at 18: grow its size past the area.
    module.SetTamper([](std::uint8_t* area, std::uint32_t) { Store32(area + 18 + 8, 0x7FFF); });
    ASSERT_TRUE(IpcRead(0x0100, 2, &first, result));
    ASSERT_TRUE(IpcRead(0x0102, 2, &second, result));
    ASSERT_TRUE(IpcProcess(result));
    // The lowest byte is stored first, so 0x01020304 lies as 04 03 02 01 and the first two bytes
    // read as 0x0304. The second read would have given 0x0102.
    EXPECT_EQ(first, 0x0304);
    EXPECT_EQ(second, 0);
}

TEST_F(IpcClientTest, ClosedLinkRefusesEveryCall) {
    // The first round meets a link not yet opened in this test, the second one that was opened and
    // closed; both have to behave alike.
    for (int round = 0; round < 2; ++round) {
        std::uint8_t byte = 0;
        EXPECT_FALSE(IpcRead(0, 1, &byte, result));
        EXPECT_EQ(result, IpcNotOpen);
        EXPECT_FALSE(IpcWrite(0, 1, &byte, result));
        EXPECT_EQ(result, IpcNotOpen);
        EXPECT_FALSE(IpcProcess(result));
        EXPECT_EQ(result, IpcNotOpen);
        // Again after a link was opened and closed; closing twice is harmless.
        Open();
        IpcClose();
        IpcClose();
        EXPECT_EQ(host.LiveMappings(), 0u);
        EXPECT_EQ(host.LiveAtoms(), 0u);
    }
}

TEST_F(IpcClientTest, ModuleGoneWhileOpenFailsTheSendAndKeepsTheLink) {
    Open();
    host.SetRunning(false);
    std::uint8_t byte = 0;
    ASSERT_TRUE(IpcRead(0x0280, 1, &byte, result));
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcSendFailed);
    host.SetRunning(true);
    // The failed batch was discarded, so the read is queued once more; no new open is needed.
    ASSERT_TRUE(IpcRead(0x0280, 1, &byte, result));
    EXPECT_TRUE(IpcProcess(result));
}

}  // namespace
}  // namespace crewcall
