// The warning line: shown for 3 s per call, the first object created registered.
#include <gtest/gtest.h>

#include "account/LogManager.h"
#include "platform/ui/Text.h"
#include "scenes/WarningLine.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

class LogManagerTest : public test::RuntimeFixture {
 protected:
  void SetUp() override {
    StartScene("Screen", [this](Scene& scene) {
      GameObject& canvas = scene.CreateObject("Canvas");
      Manager = &BuildWarningLine(canvas);
    });
  }
  bool LineShown() const { return Manager->_warningText->gameObject().ActiveInHierarchy(); }

  LogManager* Manager = nullptr;
};

TEST_F(LogManagerTest, TheLineIsHiddenUntilAMessageComesThenShownForThreeSeconds) {
  EXPECT_EQ(LogManager::Instance, Manager);
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(Manager->ShownText(), "");

  LogManager::ShowWarning("Internet Not Exist!!!");
  EXPECT_TRUE(LineShown());
  EXPECT_EQ(Manager->ShownText(), "Internet Not Exist!!!");
  RunFor(LogManager::kShownSeconds - 0.1);
  EXPECT_TRUE(LineShown());
  RunFor(0.2);
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(Manager->ShownText(), "");
}

TEST_F(LogManagerTest, ASecondMessageReplacesTheTextAndTheFirstTimerStillHidesTheLine) {
  Manager->ShowWarningText("first");
  RunFor(2.0);
  Manager->ShowWarningText("second");
  EXPECT_EQ(Manager->ShownText(), "second");
  RunFor(1.1);  // 3 s after the first call
  EXPECT_FALSE(LineShown());
  Manager->ShowWarningText("third");  // the second call's timer runs out meanwhile
  RunFor(2.0);
  EXPECT_FALSE(LineShown());
}

TEST_F(LogManagerTest, TheFirstLineCreatedStaysRegisteredUntilItIsDestroyed) {
  // A later line does not take over while the first lives.
  BuildWarningLine(Engine.ActiveScene()->CreateObject("Canvas2"));
  Frame();
  EXPECT_EQ(LogManager::Instance, Manager);

  Engine.Destroy(Manager->gameObject());
  Frame();
  EXPECT_EQ(LogManager::Instance, nullptr);
  LogManager& third = BuildWarningLine(Engine.ActiveScene()->CreateObject("Canvas3"));
  Frame();
  EXPECT_EQ(LogManager::Instance, &third);
}

}  // namespace
}  // namespace zr
