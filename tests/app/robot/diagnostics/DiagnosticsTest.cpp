/*
 * Follows a diagnostics record from the counting of frames to its arrival at a log service. The
 * calculator's static start and stop bracket a run, and the stop hands two frame rates and a note
 * to DiagnosticLogger, which adds the device facts and posts the JSON text. The logger finds its
 * poster and facts in platform::Services and its settings in one static Configuration, so each
 * fixture sets these up before anything is sent. Most tests use a poster that only records its
 * input and step frames of fixed length. The last group posts through libcurl to a local HTTPS
 * server and waits in wall-clock time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/robot/diagnostics/DiagnosticCalculator.h"
#include "app/robot/diagnostics/DiagnosticLogger.h"
#include "app/robot/diagnostics/ILogPoster.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "platform/MainThread.h"
#include "platform/net/CurlWebRequests.h"
#include "support/LocalHttpServer.h"
#include "support/TestCertificateAuthority.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace {

using quor::DiagnosticCalculator;
using quor::DiagnosticLogger;

// The record's keys, in the order the log service reads them.
const std::vector<std::string> kKeys = {"deviceModel",
                                        "deviceName",
                                        "deviceType",
                                        "deviceUniqueIdentifier",
                                        "graphicsDeviceName",
                                        "graphicsDeviceType",
                                        "graphicsDeviceVendor",
                                        "graphicsMemorySize",
                                        "graphicsMultiThreaded",
                                        "operatingSystem",
                                        "processorCount",
                                        "processorFrequency",
                                        "processorType",
                                        "renderingThreadingMode",
                                        "systemMemorySize",
                                        "appFPS",
                                        "modelFPS",
                                        "notes"};

// The parse must be into ordered_json, which keeps the keys as they stand in the text. Plain
// nlohmann::json sorts them by name, and a comparison with kKeys would then say nothing about the
// order written.
std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  const auto record = nlohmann::ordered_json::parse(json);
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  return keys;
}

// A poster that keeps what it was given and answers a little later (or fails, when told to).
class RecordingPoster final : public quor::ILogPoster {
 public:
  struct Post {
    std::string url, body;
    std::filesystem::path caFile;
  };
  // The post is recorded before the answer is decided, so a send that fails still leaves an entry
  // in posts. The returned task is completed 0.05 s later from the main thread's queue, which
  // means that a test has to step frames before it can see the outcome.
  engine::Task<void> PostText(std::string url, std::string body, std::filesystem::path caFile) override {
    posts.push_back({std::move(url), std::move(body), std::move(caFile)});
    engine::TaskCompletionSource<void> answer;
    // The failure text is copied when the post is made, so changing failWith afterwards affects
    // later posts only.
    platform::RunLater(0.05, [answer, error = failWith]() mutable {
      if (error.empty()) {
        answer.TrySetResult();
      } else {
        // The exception's message is what the logger is expected to repeat after "The diagnostics
        // record was not sent: ".
        answer.TrySetException(std::make_exception_ptr(engine::InvalidOperationException(error)));
      }
    });
    return answer.Task();
  }
  std::vector<Post> posts;
  // While this is empty, posts succeed; any other text makes them fail with that text.
  std::string failWith;
};

// Hands out a copy of a public member, so a test can change a fact between two sends and the next
// record shows the change.
class FixedFacts final : public platform::IDeviceFacts {
 public:
  platform::DeviceFacts Facts() const override { return facts; }
  // The values are matched to the fields by position. The second one, "abc", is the device name,
  // which the record carries only as a hash, and the last, 4096, is the system memory size.
  platform::DeviceFacts facts{"Test phone", "abc",      "Handheld", "",   "Tiny GPU", "Software",   "Quor", 512,
                              true,         "TestOS 1", 8,          2400, "Test CPU", "MainThread", 4096};
};

class DiagnosticsTest : public ::testing::Test {
 protected:
  // The members below are already constructed when this body runs, so the poster and facts being
  // registered exist. Diagnostics are switched on and given a host here because both settings
  // start out blocking every send.
  DiagnosticsTest() {
    platform::Services::Register<quor::ILogPoster>(poster);
    platform::Services::Register<platform::IDeviceFacts>(facts);
    DiagnosticLogger::Configuration().enabled = true;
    DiagnosticLogger::Configuration().host = "logs.example";
  }

  // Sends and waits for the answer (a watchdog of 100 frames).
  bool Send(float appFPS, float modelFPS, std::optional<std::string> notes) {
    // At 60 frames per second the watchdog allows about 1.67 s, far more than the poster's 0.05 s.
    // The result is read only after a successful completion, so a failed or unfinished task yields
    // false.
    auto sent = DiagnosticLogger::SendLogAsync(appFPS, modelFPS, std::move(notes));
    EXPECT_TRUE(player.StepUntil([&] { return sent.IsCompleted(); }, 100)) << "the send never completed";
    return sent.IsCompletedSuccessfully() && sent.Result();
  }

  engine::TestPlayer player{1.0 / 60.0};
  testing_support::LogWatcher log;
  std::shared_ptr<RecordingPoster> poster = std::make_shared<RecordingPoster>();
  std::shared_ptr<FixedFacts> facts = std::make_shared<FixedFacts>();
};

TEST_F(DiagnosticsTest, TheRecordIsCompactJsonWithItsKeysInOrderAndTheNameAndIdentifierHashed) {
  // 29.5 is exact in binary but a third is not. The body must hold the shortest digits that read
  // back as the same float, 0.33333334, and not those of its value widened to double,
  // 0.3333333432674408.
  ASSERT_TRUE(Send(29.5f, 1.0f / 3.0f, "training"));
  ASSERT_EQ(poster->posts.size(), 1u);
  EXPECT_EQ(poster->posts[0].url, "https://logs.example/Prod/log");
  // "abc" is the standard SHA-256 test message; an empty identifier stays empty.
  EXPECT_EQ(poster->posts[0].body,
            R"({"deviceModel":"Test phone",)"
            R"("deviceName":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",)"
            R"("deviceType":"Handheld","deviceUniqueIdentifier":"","graphicsDeviceName":"Tiny GPU",)"
            R"("graphicsDeviceType":"Software","graphicsDeviceVendor":"Quor","graphicsMemorySize":512,)"
            R"("graphicsMultiThreaded":true,"operatingSystem":"TestOS 1","processorCount":8,)"
            R"("processorFrequency":2400,"processorType":"Test CPU","renderingThreadingMode":"MainThread",)"
            R"("systemMemorySize":4096,"appFPS":29.5,"modelFPS":0.33333334,"notes":"training"})");
  // The body above is spelled out in full, so this also proves that kKeys matches a real record.
  // The other tests can then compare with kKeys alone.
  EXPECT_EQ(KeysOf(poster->posts[0].body), kKeys);
}

TEST_F(DiagnosticsTest, RatesJsonCannotHoldAreSentAsZeroAndANoteLeftOutAsNull) {
  // JSON has no notation for infinity or NaN, so the logger has to replace both before it writes
  // the numbers.
  ASSERT_TRUE(Send(std::numeric_limits<float>::infinity(), std::nanf(""), std::nullopt));
  const auto record = nlohmann::ordered_json::parse(poster->posts.at(0).body);
  // The full key list shows that the missing note is written as a key with the value null, and
  // that the key is not dropped.
  EXPECT_EQ(KeysOf(poster->posts[0].body), kKeys);
  EXPECT_EQ(record["appFPS"], 0);
  EXPECT_EQ(record["modelFPS"], 0);
  EXPECT_TRUE(record["notes"].is_null());
}

TEST_F(DiagnosticsTest, ATextThatIsNotUtf8IsRefusedBeforeWritingAndAFailedPostIsLogged) {
  // The byte 0xFF occurs in no valid UTF-8 text. The space after it matters, since a hex escape
  // takes in every hex digit that follows and would swallow the C of CPU.
  facts->facts.processorType = "Test \xff CPU";
  EXPECT_FALSE(Send(30, 30, "training"));
  EXPECT_TRUE(poster->posts.empty());
  EXPECT_TRUE(log.HasWarning("The diagnostics record's processorType is not valid UTF-8. No record is sent."));

  facts->facts.processorType = "Test CPU";
  poster->failWith = "connection refused";
  EXPECT_FALSE(Send(30, 30, "training"));
  // One post in total: the refused record above never reached the poster, while this one did and
  // failed there.
  EXPECT_EQ(poster->posts.size(), 1u);
  EXPECT_TRUE(log.HasWarning("The diagnostics record was not sent: connection refused"));
}

// Whether a record leaves the app, by the user's choice and the host setting.
struct ConsentCase {
  // Also the suffix of the generated test's name, so it must be unique within the suite and made
  // of letters and digits only.
  const char* name;
  bool enabled;
  const char* host;
  bool withPoster;
  const char* url;  // null when nothing is sent
  // The level and the text are checked only for a case that sends nothing. The text may be just a
  // part of the logged line.
  engine::LogLevel level;
  const char* logged;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class DiagnosticsConsentTest : public DiagnosticsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(DiagnosticsConsentTest, NothingIsSentUntilTheUserTurnsDiagnosticsOnAndAHostIsSet) {
  const ConsentCase& c = GetParam();
  // The base fixture has switched diagnostics on, so the settings are put back to their defaults
  // before those are checked.
  DiagnosticLogger::Configuration() = {};
  EXPECT_FALSE(DiagnosticLogger::Configuration().enabled) << "diagnostics start off";
  EXPECT_TRUE(DiagnosticLogger::Configuration().host.empty()) << "the host has no default";
  // The certificate file need not exist: the recording poster never opens it, and the test only
  // checks that the path is passed on unchanged.
  DiagnosticLogger::Configuration() = {c.enabled, c.host, "/tmp/pose-test-ca.pem"};
  // Registering a null pointer takes the place of the poster from the base fixture. The fixture's
  // own pointer stays valid, so its list of posts can still be read below.
  if (!c.withPoster) platform::Services::Register<quor::ILogPoster>(std::shared_ptr<quor::ILogPoster>());
  EXPECT_EQ(Send(30, 30, "realtime"), c.url != nullptr);
  if (c.url) {
    ASSERT_EQ(poster->posts.size(), 1u);
    EXPECT_EQ(poster->posts[0].url, c.url);
    EXPECT_EQ(poster->posts[0].caFile, "/tmp/pose-test-ca.pem");
  } else {
    EXPECT_TRUE(poster->posts.empty());
    EXPECT_TRUE(log.Has(c.level, c.logged));
  }
}

// Each case that sends nothing has one obstacle only: the first has a valid host but is switched
// off, and the others are switched on. A host may carry a port, but a path, a scheme, a user or a
// port above 65535, such as 70000, is refused. The level tells the kinds apart: Info for a setting
// left off or empty, Error for a malformed host, Warning for a missing poster.
INSTANTIATE_TEST_SUITE_P(
    Settings, DiagnosticsConsentTest,
    ::testing::Values(ConsentCase{"OffByDefault", false, "logs.example", true, nullptr, engine::LogLevel::Info,
                                  "Diagnostics are off: no record is sent."},
                      ConsentCase{"OnWithoutAHost", true, "", true, nullptr, engine::LogLevel::Info,
                                  "No diagnostics host is set: no record is sent."},
                      ConsentCase{"AHostWithAPath", true, "logs.example/elsewhere", true, nullptr,
                                  engine::LogLevel::Error, "is not a host name"},
                      ConsentCase{"AHostWithAScheme", true, "http://logs.example", true, nullptr,
                                  engine::LogLevel::Error, "is not a host name"},
                      ConsentCase{"AHostWithAUser", true, "me@logs.example", true, nullptr, engine::LogLevel::Error,
                                  "is not a host name"},
                      ConsentCase{"APortOutOfRange", true, "logs.example:70000", true, nullptr, engine::LogLevel::Error,
                                  "is not a host name"},
                      ConsentCase{"NoPosterOnThisPlatform", true, "logs.example", false, nullptr,
                                  engine::LogLevel::Warning, "no way to post"},
                      ConsentCase{"OnWithAHostAndPort", true, "logs.example:8443", true,
                                  "https://logs.example:8443/Prod/log", engine::LogLevel::Info, nullptr},
                      ConsentCase{"OnWithAnAddress", true, "127.0.0.1", true, "https://127.0.0.1/Prod/log",
                                  engine::LogLevel::Info, nullptr}),
    [](const ::testing::TestParamInfo<ConsentCase>& param) { return std::string(param.param.name); });

// A calculator counting the results of a solution that the test publishes by hand.
class DiagnosticCalculatorTest : public DiagnosticsTest {
 protected:
  // The solution is created first because the calculator's initializer takes its address as the
  // source of model results.
  DiagnosticCalculatorTest() {
    auto& ai = engine::CreateObject("AI");
    ai.AddComponent<quor::PoseTrackingGraph>();
    solution = &ai.AddComponent<quor::PoseTrackingSolution>();
    calculator =
        &ai.AddComponent<DiagnosticCalculator>([this](DiagnosticCalculator& c) { c.fields.annotation = solution; });
    // One frame passes here, so that the new components have been through a frame before a test
    // begins to count.
    player.Step();
  }

  // Stops through the static entry point and waits for the post's answer.
  void Stop(std::optional<std::string> notes) {
    // The entry point gives back no task to wait on, so frames are stepped instead: ten frames
    // last about 0.17 s, which covers the poster's 0.05 s.
    DiagnosticCalculator::StopDiagnostics(std::move(notes));
    player.Step(10);
  }

  nlohmann::ordered_json Record(size_t i) const { return nlohmann::ordered_json::parse(poster->posts.at(i).body); }

  quor::PoseTrackingSolution* solution = nullptr;
  DiagnosticCalculator* calculator = nullptr;
};

TEST_F(DiagnosticCalculatorTest, ARunCountsAppFramesAndModelResultsAndSendsOneRecordAtItsStop) {
  DiagnosticCalculator::StartDiagnostics();
  EXPECT_TRUE(calculator->isCalculating());
  // Two seconds at 60 frames per second, a model result every other frame.
  for (int frame = 0; frame < 120; ++frame) {
    player.Step();
    // Raised on frames 0, 2 and so on up to 118, which makes 60 results in two seconds and a model
    // rate of 30. The 120 frames over the same time give an app rate of 60.
    if (frame % 2 == 0) solution->OnTracking3DUpdated.Raise();
  }
  Stop("training");
  EXPECT_FALSE(calculator->isCalculating());
  ASSERT_EQ(poster->posts.size(), 1u);
  EXPECT_NEAR(Record(0)["appFPS"].get<double>(), 60, 0.01);
  EXPECT_NEAR(Record(0)["modelFPS"].get<double>(), 30, 0.01);
  EXPECT_EQ(Record(0)["notes"], "training");

  // A second start counts afresh: a run without model results sends a model rate of 0.
  DiagnosticCalculator::StartDiagnostics();
  player.Step(30);
  Stop("realtime");
  ASSERT_EQ(poster->posts.size(), 2u);
  EXPECT_NEAR(Record(1)["appFPS"].get<double>(), 60, 0.01);
  // This is the check that shows the fresh start. Had both counts and their time carried on, the
  // app rate would still be 150 / 2.5 = 60, but the model rate would be 60 / 2.5 = 24.
  EXPECT_EQ(Record(1)["modelFPS"], 0);
}

TEST_F(DiagnosticCalculatorTest, AStopSendsNothingUnlessItEndsACount) {
  // Without a start there are no counters to read: nothing is sent and nothing breaks.
  auto stopped = calculator->StopAndSendLogAsync("training");
  // With nothing to post there is nothing to wait for, so the task is complete on return, without
  // a single frame stepped.
  ASSERT_TRUE(stopped.IsCompletedSuccessfully());
  EXPECT_FALSE(stopped.Result());
  Stop("training");
  EXPECT_TRUE(poster->posts.empty());
  EXPECT_TRUE(log.HasInfo("Diagnostics were not being counted: the stop sends nothing."));

  DiagnosticCalculator::StartDiagnostics();
  player.Step(30);
  Stop("training");
  Stop("training");
  // The first stop ends the count, which leaves the second one in the same position as a stop
  // without a start.
  EXPECT_EQ(poster->posts.size(), 1u) << "a second stop sends no second record";
}

TEST_F(DiagnosticCalculatorTest, ACountOverNoTimeSendsZeroAndKeepsEveryKey) {
  DiagnosticCalculator::StartDiagnostics();
  solution->OnTracking3DUpdated.Raise();  // a model frame, but no time since the start
  ASSERT_EQ(calculator->modelFpsCounter()->frameCount, 1);
  // One frame over zero seconds would divide to infinity, so the counter answers 0 until time has
  // passed.
  EXPECT_EQ(calculator->modelFpsCounter()->GetFPS(), 0);
  // Stop ends the count before it steps any frames, so the elapsed time is still zero when the
  // rates are taken.
  Stop("training");
  ASSERT_EQ(poster->posts.size(), 1u);
  EXPECT_EQ(KeysOf(poster->posts[0].body), kKeys);
  EXPECT_EQ(Record(0)["modelFPS"], 0);
  EXPECT_EQ(Record(0)["appFPS"], 0);
}

TEST_F(DiagnosticCalculatorTest, TheEntryPointsReachTheCalculatorMadeLastAndNothingOnceItIsGone) {
  EXPECT_EQ(DiagnosticCalculator::Instance(), calculator);
  auto& later = engine::CreateObject("Later").AddComponent<DiagnosticCalculator>();
  // The newest calculator takes over the static instance, and the earlier one no longer hears the
  // entry points although it still exists.
  EXPECT_EQ(DiagnosticCalculator::Instance(), &later);
  DiagnosticCalculator::StartDiagnostics();
  EXPECT_TRUE(later.isCalculating());
  EXPECT_FALSE(calculator->isCalculating());
  engine::Destroy(later.GetSceneObject());
  // The instance does not fall back to the earlier calculator when the newest is destroyed. The
  // static entry points then do nothing.
  EXPECT_EQ(DiagnosticCalculator::Instance(), nullptr);
  // A scene without the component ignores both entry points.
  DiagnosticCalculator::StartDiagnostics();
  Stop("training");
  EXPECT_FALSE(calculator->isCalculating());
  // This also covers the destroyed calculator, which was still counting: its end sends no record.
  EXPECT_TRUE(poster->posts.empty());
}

// The pose pipeline's published world lists are the model frames.
class DiagnosticsPipelineThreadTest : public pose_tests::PoseScene {};

// Here the tracking pipeline raises the signal that the calculator tests raise by hand, so the
// rate in the record is measured on real publications.
TEST_F(DiagnosticsPipelineThreadTest, TheModelRateIsTheRateOfTheWorldListsTheSolutionPublished) {
  auto poster = std::make_shared<RecordingPoster>();
  platform::Services::Register<quor::ILogPoster>(poster);
  DiagnosticLogger::Configuration() = {true, "logs.example", {}};
  StartTracking();
  driver->GetSceneObject().AddComponent<DiagnosticCalculator>(
      [this](DiagnosticCalculator& c) { c.fields.annotation = solution; });
  player.Step();
  int published = 0;
  // A second, independent count of the signal the calculator listens to. 60 publications in 60
  // frames, which last one second, must come out as a model rate of 60.
  auto counted = solution->OnTracking3DUpdated.Connect([&] { ++published; });
  DiagnosticCalculator::StartDiagnostics();
  player.Step(60);
  DiagnosticCalculator::StopDiagnostics("realtime");
  ASSERT_TRUE(player.StepUntil([&] { return !poster->posts.empty(); }, 100));
  const auto record = nlohmann::ordered_json::parse(poster->posts[0].body);
  // One result per frame: each frame's list is published at the end of that frame.
  EXPECT_EQ(published, 60);
  EXPECT_NEAR(record["modelFPS"].get<double>(), 60, 0.01);
  EXPECT_NEAR(record["appFPS"].get<double>(), 60, 0.01);
  EXPECT_EQ(record["notes"], "realtime");
}

// The record posted for real: the platform's web requests on libcurl, to an HTTPS server on
// 127.0.0.1 whose certificate authority the test made and the settings name.
class DiagnosticsPostThreadTest : public ::testing::Test {
 protected:
  // The server and the certificate authority are members, so the port and the certificate file are
  // known by the time the settings are written. No ILogPoster is registered here, only the web
  // requests that the post travels through.
  DiagnosticsPostThreadTest() {
    platform::Services::Register<platform::IWebRequests>(std::make_shared<platform::CurlWebRequests>());
    facts->facts.deviceName = "Alice's phone";
    facts->facts.deviceUniqueIdentifier = "serial-20871";
    platform::Services::Register<platform::IDeviceFacts>(facts);
    DiagnosticLogger::Configuration() = {true, "127.0.0.1:" + std::to_string(server.Port()), ca.CaFile()};
  }

  // Sends and waits for the outcome (a watchdog of ten seconds of wall-clock time).
  bool Send(std::optional<std::string> notes) {
    // Both rates are exact in binary (29.5 and 12.25), so the tests can compare the parsed numbers
    // for equality.
    auto sent = DiagnosticLogger::SendLogAsync(29.5f, 12.25f, std::move(notes));
    EXPECT_FALSE(sent.IsCompleted()) << "a post never completes inside the call";
    // The answer comes over a real connection, so the limit is wall-clock time and not a number of
    // frames.
    EXPECT_TRUE(player.RunUntil([&] { return sent.IsCompleted(); }, 10.0)) << "the send never completed";
    return sent.IsCompletedSuccessfully() && sent.Result();
  }

  // Whether any log line holds the text.
  bool Logged(std::string_view text) const {
    for (const auto& entry : log.Entries())
      if (entry.message.find(text) != std::string::npos) return true;
    return false;
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  testing_support::TestCertificateAuthority ca;
  // Must stay declared after ca: members are constructed in the order of declaration, and this
  // initializer reads the authority's certificate and key files.
  testing_support::LocalHttpServer server{testing_support::LocalHttpServer::Tls{ca.CertFile(), ca.KeyFile()}};
  std::shared_ptr<FixedFacts> facts = std::make_shared<FixedFacts>();
};

TEST_F(DiagnosticsPostThreadTest, TheRecordArrivesAsOneHttpsPostOfUtf8TextWithoutTheDevicesOwnNameOrIdentifier) {
  ASSERT_TRUE(Send("training"));
  const auto posted = server.LastPost(std::string(DiagnosticLogger::kPath));
  ASSERT_TRUE(posted) << "nothing arrived at the log path";
  EXPECT_EQ(KeysOf(posted->body), kKeys);
  const auto record = nlohmann::ordered_json::parse(posted->body);
  // The expected value comes from the logger's own hash function, so this shows which text was
  // hashed. That the hash is SHA-256 is shown by the written-out digest in the record test above.
  EXPECT_EQ(record["deviceName"], DiagnosticLogger::HashedOrEmpty("Alice's phone"));
  EXPECT_EQ(record["deviceUniqueIdentifier"], DiagnosticLogger::HashedOrEmpty("serial-20871"));
  EXPECT_EQ(record["appFPS"], 29.5);
  EXPECT_EQ(record["modelFPS"], 12.25);
  EXPECT_EQ(record["notes"], "training");
  // Names are compared exactly, so they are asked for in lower case. A missing header gives
  // "(none)", which makes the failed comparison readable.
  auto header = [&](const std::string& name) -> std::string {
    for (const auto& [key, value] : posted->headers)
      if (key == name) return value;
    return "(none)";
  };
  EXPECT_EQ(header("content-type"), "text/plain; charset=utf-8");
  EXPECT_EQ(header("content-length"), std::to_string(posted->body.size()));
  // Neither the device's own facts nor the record reach the log.
  EXPECT_EQ(posted->body.find("Alice"), std::string::npos);
  EXPECT_EQ(posted->body.find("serial-20871"), std::string::npos);
  EXPECT_FALSE(Logged("Alice"));
  EXPECT_FALSE(Logged("serial-20871"));
  // This key is part of every record, so finding it in a log line would mean that the record's
  // text had been logged.
  EXPECT_FALSE(Logged("deviceModel"));
}

// A post that does not reach the service, or that the service turns away.
struct FailedPostCase {
  const char* name;
  // Which server the post meets. The first value leaves the fixture's HTTPS server and host
  // setting as they are.
  enum class Server { Trusted, ErrorStatus, PlainHttp, NotListening } server;
  // Which authority the client checks the server's certificate against: the one the fixture made,
  // the system's own set, or a second one that did not sign the certificate.
  enum class Authority { TheTests, TheSystems, AnotherOne } authority;
  const char* logged;  // a part of the warning after "The diagnostics record was not sent: "
};

void PrintTo(const FailedPostCase& c, std::ostream* os) { *os << c.name; }

class DiagnosticsFailedPostThreadTest : public DiagnosticsPostThreadTest,
                                        public ::testing::WithParamInterface<FailedPostCase> {};

TEST_P(DiagnosticsFailedPostThreadTest, AFailedPostIsLoggedAndTheSendReportsIt) {
  using Case = FailedPostCase;
  const Case& c = GetParam();
  // This authority and the plain HTTP server are made for every case, though just one case uses
  // each. The plain server can therefore be asked at the end whether anything reached it.
  testing_support::TestCertificateAuthority other;
  testing_support::LocalHttpServer plain;
  // A reference to the shared settings, so the changes below take effect in the next send.
  auto& settings = DiagnosticLogger::Configuration();
  if (c.server == Case::Server::ErrorStatus)
    server.Serve(std::string(DiagnosticLogger::kPath),
                 testing_support::LocalHttpServer::Answer(500, "text/plain", "x"));
  if (c.server == Case::Server::PlainHttp) settings.host = "127.0.0.1:" + std::to_string(plain.Port());
  if (c.server == Case::Server::NotListening) settings.host = "127.0.0.1:1";
  // Without a file of its own, the client falls back on the system's authorities, which do not
  // know the one made by the test.
  if (c.authority == Case::Authority::TheSystems) settings.caFile.clear();
  if (c.authority == Case::Authority::AnotherOne) settings.caFile = other.CaFile();

  EXPECT_FALSE(Send("realtime"));
  // The start and the cause are matched separately, because the text between them and after them
  // may vary with the libraries that report the error.
  bool warned = false;
  for (const auto& entry : log.Entries())
    warned |= entry.level == engine::LogLevel::Warning &&
              entry.message.starts_with("The diagnostics record was not sent: ") &&
              entry.message.find(c.logged) != std::string::npos;
  EXPECT_TRUE(warned) << "no warning naming \"" << c.logged << "\"";
  EXPECT_FALSE(plain.LastPost(std::string(DiagnosticLogger::kPath)).has_value()) << "nothing goes out in plain text";
  // The error status is the exception because there the record does arrive and the service then
  // turns it away. In the other cases the connection fails before any record is handed over.
  if (c.server != Case::Server::ErrorStatus) {
    EXPECT_FALSE(server.LastPost(std::string(DiagnosticLogger::kPath)).has_value()) << "no record got through";
  }
}

// Each case departs from the working setup in one respect, either the server or the authority, so
// the warning can be put down to that one change.
INSTANTIATE_TEST_SUITE_P(
    Posts, DiagnosticsFailedPostThreadTest,
    ::testing::Values(FailedPostCase{"AnErrorStatus", FailedPostCase::Server::ErrorStatus,
                                     FailedPostCase::Authority::TheTests, "the log service answered with status 500"},
                      FailedPostCase{"ACertificateTheSystemDoesNotTrust", FailedPostCase::Server::Trusted,
                                     FailedPostCase::Authority::TheSystems, "certificate"},
                      FailedPostCase{"ACertificateOfAnotherAuthority", FailedPostCase::Server::Trusted,
                                     FailedPostCase::Authority::AnotherOne, "certificate"},
                      FailedPostCase{"AServerWithoutTls", FailedPostCase::Server::PlainHttp,
                                     FailedPostCase::Authority::TheTests, "SSL"},
                      FailedPostCase{"NothingListening", FailedPostCase::Server::NotListening,
                                     FailedPostCase::Authority::TheTests, "127.0.0.1 port 1"}),
    [](const ::testing::TestParamInfo<FailedPostCase>& param) { return std::string(param.param.name); });

TEST_F(DiagnosticsPostThreadTest, FramesRunOnWhileThePostWaitsForItsAnswerAndItEndsOnTheMainThread) {
  const std::string path(DiagnosticLogger::kPath);
  server.Serve(path, testing_support::LocalHttpServer::Answer(200, "text/plain", "taken"));
  // The hold is set before the send, so the answer cannot slip out before the frames below are
  // counted.
  server.Hold(path);
  auto sent = DiagnosticLogger::SendLogAsync(30, 30, "training");
  // Stays empty until the completion callback runs, so the last check fails both when the callback
  // never ran and when it ran on another thread.
  std::optional<bool> onMain;
  sent.State()->OnCompleted([&] { onMain = player.Context().IsMainThread(); });
  // The server notes a post on arrival, before it answers, so this can succeed while the answer is
  // held back.
  ASSERT_TRUE(player.RunUntil([&] { return server.LastPost(path).has_value(); }, 10.0)) << "the post never arrived";
  // The server holds its answer: the frames go on meanwhile.
  const int64_t before = engine::Time::FrameCount();
  player.Step(30);
  EXPECT_EQ(engine::Time::FrameCount(), before + 30);
  // Thirty frames have passed and the send is still open, so neither the call nor the stepping
  // blocked on the network.
  EXPECT_FALSE(sent.IsCompleted());
  server.Release(path);
  ASSERT_TRUE(player.RunUntil([&] { return sent.IsCompleted(); }, 10.0)) << "the send never completed";
  EXPECT_TRUE(sent.Result());
  EXPECT_EQ(onMain, true);
}

}  // namespace
