/*
 * Checks the 20-byte command frame that the robot's setters build, and the values stored next to
 * it. The main test runs a table of cases, each on a new robot brought to the rest pose, and
 * compares the whole frame, so a byte changed by mistake fails too. Further tests cover the frame
 * before and after start-up and the refusal of unknown LED numbers. The last one covers the older
 * frame, which has its own layout and keeps some bytes for a limited number of clears.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/legacy/RobotStatus.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

using quor::BleRobot;
using quor::LedStatus;
using Frame = quor::RobotStatus::Frame;

namespace {

// The cases below are written as differences from this frame. Byte 1 is the LED, bytes 2 and 3 the
// right wheel, 4 and 5 the left wheel, and bytes 6 to 9 the right shoulder, right arm, left arm
// and left shoulder. A servo at angle 0 with no offset has the byte 0x14, which is 20.
const Frame kRestPose = {0xA5, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x14, 0x14, 0x14,
                         0x05, 0x16, 0x27, 0x38, 0x49, 0x5A, 0x6B, 0x7C, 0x8D, 0x9E};

struct EncoderCase {
  const char* name;
  std::function<void(BleRobot&)> act;  // runs on a robot in the rest pose with the LED off
  // An empty map demands a frame equal to the rest pose.
  std::map<int, uint8_t> bytes;        // frame bytes expected afterwards (the others as in the rest pose)
  // May be null; the loop tests it before the call. It is needed where the stored value and the
  // byte differ, such as an angle kept at 200 whose byte is limited.
  std::function<void(const quor::RobotStatus&)> stored;  // checks of the stored values, if any
};

}  // namespace

// The servo cases fit one byte step per 8.5 degrees around 20. The right shoulder and left arm
// count up, the other two down: the right shoulder at 77 gives 20 + 9 = 29, the left one 20 - 9 =
// 11. A wheel has a direction byte and a magnitude of at most 3, with the direction codes of the
// two wheels swapped.
TEST(CommandFrame, EncodesEveryActuatorIntoItsBytes) {
  const std::vector<EncoderCase> cases = {
      {"rest pose with zero offsets", [](BleRobot& r) { r.ResetStatus(true); }, {}, nullptr},
      {"right wheel 2.5 rounds to 2", [](BleRobot& r) { r.SetRightMotorSpeed(2.5f); }, {{2, 1}, {3, 2}}, nullptr},
      {"right wheel 3.5 rounds to 4, magnitude 3",
       [](BleRobot& r) { r.SetRightMotorSpeed(3.5f); },
       {{2, 1}, {3, 3}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.RightMotorSpeed(), 4); }},
      {"right wheel -0.5 rounds to 0", [](BleRobot& r) { r.SetRightMotorSpeed(-0.5f); }, {{2, 0}, {3, 0}}, nullptr},
      {"right wheel -7 is stored unclamped",
       [](BleRobot& r) { r.SetRightMotorSpeed(-7); },
       {{2, 2}, {3, 3}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.RightMotorSpeed(), -7); }},
      {"left wheel +1 has the mirrored code", [](BleRobot& r) { r.SetLeftMotorSpeed(1); }, {{4, 2}, {5, 1}}, nullptr},
      {"left wheel -1", [](BleRobot& r) { r.SetLeftMotorSpeed(-1); }, {{4, 1}, {5, 1}}, nullptr},
      {"right shoulder 100 clamps to 77",
       [](BleRobot& r) { r.SetFirstServoMotor(100); },
       {{6, 29}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorOneAngle(), 77); }},
      {"right shoulder -100 clamps to -60",
       [](BleRobot& r) { r.SetFirstServoMotor(-100); },
       {{6, 13}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorOneAngle(), -60); }},
      {"left shoulder 77 counts down", [](BleRobot& r) { r.SetFourthServoMotor(77); }, {{9, 11}}, nullptr},
      {"left shoulder -60", [](BleRobot& r) { r.SetFourthServoMotor(-60); }, {{9, 27}}, nullptr},
      {"right arm 170", [](BleRobot& r) { r.SetSecondServoMotor(170); }, {{7, 0}}, nullptr},
      {"right arm -170", [](BleRobot& r) { r.SetSecondServoMotor(-170); }, {{7, 40}}, nullptr},
      {"right arm 200 is kept, the byte clamps",
       [](BleRobot& r) { r.SetSecondServoMotor(200); },
       {{7, 0}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorTwoAngle(), 200); }},
      {"left arm 30", [](BleRobot& r) { r.SetThirdServoMotor(30); }, {{8, 24}}, nullptr},
      {"left arm 85", [](BleRobot& r) { r.SetThirdServoMotor(85); }, {{8, 30}}, nullptr},
      {"interlock: left arm at 40 limits the right arm to -25",
       [](BleRobot& r) {
         // Both shoulders are away from 0, which the interlock needs. The arm set last is the one
         // that gets limited, so the left arm goes first. The right arm asks for -60 and gets -25,
         // and 25 / 8.5 is about 3 steps, hence byte 23.
         r.SetFirstServoMotor(10);
         r.SetFourthServoMotor(10);
         r.SetThirdServoMotor(40);
         r.SetSecondServoMotor(-60);
       },
       {{6, 21}, {7, 23}, {8, 25}, {9, 19}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorTwoAngle(), -25); }},
      {"interlock: left arm at -10 limits the right arm to 0",
       [](BleRobot& r) {
         // With the left arm below 0 the right arm may not go below 0 at all, so its byte stays at
         // 20.
         r.SetFirstServoMotor(10);
         r.SetFourthServoMotor(10);
         r.SetThirdServoMotor(-10);
         r.SetSecondServoMotor(-60);
       },
       {{6, 21}, {7, 20}, {8, 19}, {9, 19}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorTwoAngle(), 0); }},
      {"interlock: left arm at 20 leaves the right arm",
       [](BleRobot& r) {
         // Same order of calls, but no limit applies: the full -60 is about 7 steps, hence byte
         // 27.
         r.SetFirstServoMotor(10);
         r.SetFourthServoMotor(10);
         r.SetThirdServoMotor(20);
         r.SetSecondServoMotor(-60);
       },
       {{6, 21}, {7, 27}, {8, 22}, {9, 19}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorTwoAngle(), -60); }},
      {"interlock: the right arm at -40 limits the left arm to -25",
       [](BleRobot& r) {
         // The same rule with the arms swapped: now the right arm is in place first and the left
         // one is cut to -25. The left arm counts up with its angle, so the byte is 20 - 3 = 17.
         r.SetFirstServoMotor(10);
         r.SetFourthServoMotor(10);
         r.SetSecondServoMotor(-40);
         r.SetThirdServoMotor(-60);
       },
       {{6, 21}, {7, 25}, {8, 17}, {9, 19}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorThreeAngle(), -25); }},
      {"interlock off with a shoulder at 0",
       [](BleRobot& r) {
         // One shoulder at 0 is enough to switch the interlock off, although the arms ask for the
         // same angles as in the first interlock case.
         r.SetFirstServoMotor(0);
         r.SetFourthServoMotor(10);
         r.SetThirdServoMotor(40);
         r.SetSecondServoMotor(-60);
       },
       {{7, 27}, {8, 25}, {9, 19}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.ServoMotorTwoAngle(), -60); }},
      {"a shoulder offset waits for the next setter",
       [](BleRobot& r) {
         // An offset of 17 is two steps. It is only stored here, and byte 6 moves from 20 to 22
         // when a later setter encodes the shoulder again.
         r.SetRightShoulderOffset(17);
         EXPECT_EQ(r.Status().BleCommandArray()[6], 20);
         r.SetSecondServoMotor(0);  // the arm re-encodes its shoulder
       },
       {{6, 22}},
       nullptr},
      {"an arm offset enters only when the arm is set",
       [](BleRobot& r) {
         // Unlike a shoulder, an arm is not encoded again by its neighbour's setter, so byte 7 is
         // still 20 after the shoulder call. Its own setter then gives 20 - 2 = 18.
         r.SetRightArmOffset(17);
         r.SetFirstServoMotor(0);
         EXPECT_EQ(r.Status().BleCommandArray()[7], 20);
         r.SetSecondServoMotor(0);
       },
       {{7, 18}},
       nullptr},
      {"the rest pose re-encodes every offset",
       [](BleRobot& r) {
         // The signs show the counting direction of each servo: 17 on the right shoulder and -17
         // on the right arm both give 22, while 34 on the left shoulder is four steps down, to 16.
         r.SetRightShoulderOffset(17);
         r.SetRightArmOffset(-17);
         r.SetLeftArmOffset(8.5f);  // ties to even: 8
         r.SetLeftShoulderOffset(34);
         r.ResetStatus(true);
       },
       {{6, 22}, {7, 22}, {8, 21}, {9, 16}},
       nullptr},
      {"offset ties round to even",
       [](BleRobot& r) {
         // Offsets are rounded as they are stored, so these checks read the values. No servo is
         // set afterwards, which is why the frame does not change.
         r.SetLeftArmOffset(2.5f);
         r.SetRightArmOffset(3.5f);
         r.SetLeftShoulderOffset(-2.5f);
       },
       {},
       [](const quor::RobotStatus& s) {
         EXPECT_EQ(s.LeftArmOffset(), 2.0f);
         EXPECT_EQ(s.RightArmOffset(), 4.0f);
         EXPECT_EQ(s.LeftShoulderOffset(), -2.0f);
       }},
      {"the LED by mode and by number",
       [](BleRobot& r) { r.SetBlueLed(2); },
       {{1, 2}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.LedBlue(), LedStatus::Flash); }},
      {"the rest pose keeps the LED unless asked",
       [](BleRobot& r) {
         // The wheel is set as well to show that the reset did run: bytes 4 and 5 return to 0
         // while the LED keeps its 3.
         r.SetBlueLed(LedStatus::Fade);
         r.SetLeftMotorSpeed(3);
         r.ResetStatus(false);
       },
       {{1, 3}},
       nullptr},
      {"the rest pose turns the LED off when asked",
       [](BleRobot& r) {
         r.SetBlueLed(LedStatus::On);
         r.ResetStatus(true);
       },
       {},
       nullptr},
      {"a huge arm offset and a compensating huge angle give the byte of their exact sum",
       [](BleRobot& r) {
         // Each pair adds up to 0, so both bytes must be 20, although the angle alone would push
         // its byte to the end of the range.
         r.SetRightArmOffset(-3410);
         r.SetSecondServoMotor(3410);
         // 2e9 still fits into a 32-bit integer, whose largest value is 2147483647.
         r.SetLeftArmOffset(2e9f);
         r.SetThirdServoMotor(-2e9f);
       },
       {{7, 0x14}, {8, 0x14}},
       nullptr},
      {"non-finite and huge inputs saturate",
       [](BleRobot& r) {
         // NaN becomes speed 0, so bytes 2 and 3 keep their rest values and are not listed. The
         // other inputs end at the limit on their side; the left shoulder counts down, so its huge
         // positive offset ends at 0.
         r.SetRightMotorSpeed(std::numeric_limits<float>::quiet_NaN());
         r.SetLeftMotorSpeed(-1e30f);
         r.SetSecondServoMotor(std::numeric_limits<float>::infinity());
         r.SetLeftShoulderOffset(1e30f);
         // Needed to bring the offset into byte 9, since setting an offset does not encode it.
         r.SetFourthServoMotor(0);
       },
       {{4, 1}, {5, 3}, {7, 0}, {9, 0}},
       [](const quor::RobotStatus& s) { EXPECT_EQ(s.RightMotorSpeed(), 0); }},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestPlayer player;
    auto& robot = engine::CreateObject("robot").AddComponent<BleRobot>();
    // A new robot has servo bytes of 0 until its first frame, and no frame is run here, so the
    // rest pose is set by hand.
    robot.ResetStatus(true);
    c.act(robot);
    Frame expected = kRestPose;
    for (auto [index, value] : c.bytes) expected[static_cast<size_t>(index)] = value;
    EXPECT_EQ(robot.Status().BleCommandArray(), expected);
    if (c.stored) c.stored(robot.Status());
  }
}

// The reset is not called here, so the rest pose must come from the component's own start-up in
// the first frame.
TEST(CommandFrame, ANewTransportHoldsTheRestPoseAfterStartUp) {
  engine::TestPlayer player;
  auto& robot = engine::CreateObject("robot").AddComponent<BleRobot>();
  Frame beforeStart = {0xA5};
  // Bytes 10 to 19 are there from construction and follow 5 + 17 * k, from 5 at k = 0 to 158
  // (0x9E) at k = 9.
  for (size_t k = 0; k < 10; ++k) beforeStart[10 + k] = static_cast<uint8_t>(5 + 17 * k);
  EXPECT_EQ(robot.Status().BleCommandArray(), beforeStart);  // servo bytes stay 0 until set
  player.Step();
  EXPECT_EQ(robot.Status().BleCommandArray(), kRestPose);
  EXPECT_EQ(BleRobot::Instance(), &robot);
}

// The range has to be checked before the number is narrowed to a byte: 259 would become 3, which
// is a valid mode. The warning must name the number as it was passed in.
TEST(CommandFrame, AnLedNumberThatNamesNoModeIsRefusedOnEveryPathThatSetsTheLed) {
  struct Path {
    const char* name;
    std::function<void(BleRobot&, quor::QuorControl&)> set;
    const char* warning;
  };
  const std::vector<Path> paths = {
      {"the transport's number overload", [](BleRobot& r, quor::QuorControl&) { r.SetBlueLed(7); }, "LED mode 7"},
      {"a number that would wrap into a mode as a byte", [](BleRobot& r, quor::QuorControl&) { r.SetBlueLed(259); },
       "LED mode 259"},
      {"the transport's mode overload with a cast number",
       [](BleRobot& r, quor::QuorControl&) { r.SetBlueLed(static_cast<LedStatus>(4)); }, "LED mode 4"},
      {"the frame's own setter",
       [](BleRobot& r, quor::QuorControl&) { r.Status().LedBlue(static_cast<LedStatus>(200)); }, "LED mode 200"},
      {"the facade's Led", [](BleRobot&, quor::QuorControl& c) { c.Led(static_cast<LedStatus>(9)); }, "LED mode 9"},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    engine::TestPlayer player;
    // Made anew for each path, so a warning logged by an earlier path cannot satisfy the check.
    testing_support::LogWatcher log;
    BleRobot* robot = nullptr;
    quor::QuorControl* control = nullptr;
    {
      engine::ConstructionScope scope;
      auto& object = engine::CreateObject("robot");
      robot = &object.AddComponent<BleRobot>();
      control = &object.AddComponent<quor::QuorControl>();
    }
    // Starts from On, not Off, so that a refused number which reset the LED would be noticed.
    robot->SetBlueLed(LedStatus::On);
    path.set(*robot, *control);
    // The frame byte, the stored mode and the facade's reading must all still say On, so that none
    // of them drifts from the others.
    EXPECT_EQ(robot->Status().BleCommandArray()[1], 1);
    EXPECT_EQ(robot->Status().LedBlue(), LedStatus::On);
    EXPECT_EQ(control->Led(), LedStatus::On);
    EXPECT_TRUE(log.HasWarning(path.warning));
  }
}

// Sound and stop sit in bytes 1 and 2 and are temporary, while the wheel speed stays. The speed of
// -5 is kept as given, though the bytes hold a magnitude of at most 3.
TEST(OlderCommandFrame, KeepsSoundAndStopForThreeClearsAndEncodesItsWheels) {
  DefaultNamespace::RobotStatus s;
  s.PlaySfx(DefaultNamespace::RobotSfx::Sfx3);
  s.Stop();
  s.LeftMotorSpeed(-5);
  s.RightMotorSpeed(2);
  s.RedLed(1);
  s.GreenLed(2);
  s.ChestMotorDirection(1);
  // Held as a reference to the live frame, so the checks after the clears see its current bytes.
  const auto& f = s.BleCommandArray();
  EXPECT_EQ(f[0], 0x98);
  EXPECT_EQ((std::array<uint8_t, 10>{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]}),
            (std::array<uint8_t, 10>{0x98, 3, 1, 1, 2, 3, 1, 2, 1, 2}));
  // These clears only use up the persistence; the one after the loop is the first to set both
  // bytes to 0.
  for (int i = 0; i < DefaultNamespace::RobotStatus::TEMPORARY_PERSISTANCE; ++i) s.ClearTemporary();
  EXPECT_EQ(f[1], 3);
  EXPECT_EQ(f[2], 1);
  s.ClearTemporary();
  EXPECT_EQ(f[1], 0);
  EXPECT_EQ(f[2], 0);
  EXPECT_EQ(s.LeftMotorSpeed(), -5);
}
