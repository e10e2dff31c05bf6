/*
 * Steps FirstSliser frame by frame and checks its progress bar, step texts, internet hint and
 * warning line. StartScreen builds the screen on a hidden panel, and showing that panel starts the
 * run. RunBar then samples the bar and the step text, so index i in Values and Steps is the state
 * after i frames. Tests about the hint or the warning line skip RunBar and move the clock or the
 * network themselves.
 */
#include <gtest/gtest.h>

#include "shell/FirstSliser.h"
#include "shell/ShellFixture.h"

namespace zr {
namespace {

class FirstSliserTest : public test::ShellFixture {
 protected:
  // The panel stays hidden while the widget pointers are filled in, so they are set before a test
  // shows it.
  void StartScreen() {
    StartScene("Persistent", [this](Scene& scene) {
      GameObject& panel = scene.CreateObject("DSP");
      panel.SetActive(false);
      Screen = &panel.AddComponent<FirstSliser>();
      Screen->slider = &panel.CreateChild("Slider").AddComponent<Slider>();
      Screen->slider->MaxValue = 200.0f;
      Screen->InterInfo = &panel.CreateChild("InterInfo").AddComponent<Text>();
      Screen->LoadingInfo = &panel.CreateChild("LoadingInfo").AddComponent<Text>();
      Screen->LoadingText = &panel.CreateChild("LoadingText").AddComponent<Text>();
      Panel = &panel;
    });
  }
  // Shows the panel and records the bar and the step text after every frame until the bar
  // has finished.
  void RunBar() {
    // The first sample is taken before a frame has run, which makes index 0 the starting state.
    Panel->SetActive(true);
    Values.push_back(static_cast<int>(Screen->slider->Value()));
    Steps.push_back(Screen->LoadingInfo->Value);
    // 240 frames are more than the 200 the bar needs; the extra samples repeat the final value.
    for (int frame = 0; frame < 240; ++frame) {
      Frame();
      Values.push_back(static_cast<int>(Screen->slider->Value()));
      Steps.push_back(Screen->LoadingInfo->Value);
    }
  }

  GameObject* Panel = nullptr;
  FirstSliser* Screen = nullptr;
  std::vector<int> Values;
  std::vector<std::string> Steps;
};

TEST_F(FirstSliserTest, TheBarShowsEveryValueOnceInOrder) {
  StartScreen();
  RunBar();
  std::vector<int> shown;
  // Only neighbouring repeats are dropped, so a bar that jumped back would add entries and fail
  // the size check.
  for (int value : Values)
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  ASSERT_EQ(shown.size(), 201u);
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(shown[i], i);
  EXPECT_EQ(Values[200], 200) << "one value per frame at 60 frames a second";
}

TEST_F(FirstSliserTest, StepTextsChangeExactlyAtTheirSteps) {
  Persistent::connected = Connected::Yes;
  StartScreen();
  RunBar();
  std::vector<int> changes;
  // Records the bar value at which the text differs from the frame before. The text of step 90
  // lasts through 129, so the next change is recorded as 130.
  for (std::size_t i = 1; i <= 200; ++i)
    if (Steps[i] != Steps[i - 1]) changes.push_back(Values[i]);
  EXPECT_EQ(changes, (std::vector<int>{30, 60, 90, 130, 160, 200}));
  EXPECT_EQ(Steps[0], "Initiatize Game...");
  EXPECT_EQ(Steps[200], "Start Game...");
  EXPECT_EQ(FirstSliser::StepText(129), "Loading Levels Completed...");
  EXPECT_EQ(FirstSliser::StepText(199), "Loading Finished...");
}

TEST_F(FirstSliserTest, WithoutSignInTheStepTextNeverChanges) {
  Persistent::connected = Connected::No;
  StartScreen();
  // Set before the panel is shown, so that a text written on activation would be caught too.
  Screen->LoadingInfo->Value = "as placed";
  RunBar();
  for (const std::string& step : Steps) EXPECT_EQ(step, "as placed");
}

TEST_F(FirstSliserTest, TheHintComesTenSecondsAfterTheBar) {
  StartScreen();
  Screen->InterInfo->Value = "old";
  Panel->SetActive(true);
  EXPECT_EQ(Screen->InterInfo->Value, "");
  Frames(201);        // the bar
  // 10.4 s after the bar is just short of the 10.5 s total; the next 0.2 s crosses it.
  RunFor(0.5 + 9.9);  // the pause, then nearly the delay
  EXPECT_EQ(Screen->InterInfo->Value, "");
  RunFor(0.2);
  EXPECT_EQ(Screen->InterInfo->Value, FirstSliser::kCheckInternetHint);
}

TEST_F(FirstSliserTest, TheHintNeverComesOnceTheGameHasOpened) {
  Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Demarage"); });
  StartScreen();
  Panel->SetActive(true);
  // 220 frames are under 4 s: the bar is done, but the hint is still about 10 s away when the
  // scene changes.
  Frames(220);
  Engine.LoadScene("Game");
  RunFor(15);
  EXPECT_EQ(ActiveScene(), "Game");
  for (const LogLine& line : Log.Lines()) EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
}

TEST_F(FirstSliserTest, TheWarningLineFollowsReachability) {
  StartScreen();
  Panel->SetActive(true);
  Frame();
  EXPECT_EQ(Screen->LoadingText->Value, "Loading...");
  // Only the device's report changes; the probe address keeps answering, so the text depends on
  // reachability alone.
  Net.SetReachability(InternetReachability::NotReachable);
  Frame();
  EXPECT_EQ(Screen->LoadingText->Value, "Internet Not Exist!!!");
  Net.SetReachability(InternetReachability::ReachableViaCarrierDataNetwork);
  Frame();
  EXPECT_EQ(Screen->LoadingText->Value, "Loading...");
}

}  // namespace
}  // namespace zr
