#include "scenes/GameLayout.h"

#include "ads/BannerStrip.h"

namespace zr {
namespace {

// Everything stays above the banner's strip at the foot of the screen.
constexpr float kKeyboardFoot = kBannerStripHeight;
constexpr float kKeyboardTop = kKeyboardFoot + GameLayout::kKeyboardHeight;  // from the foot
constexpr float kAnswerTop = kKeyboardTop + 6.0f + GameLayout::kAnswerHeight;
constexpr float kClueTop = kAnswerTop + 4.0f + GameLayout::kClueHeight;
constexpr float kBoardFoot = kClueTop + 4.0f;
constexpr float kSlideHintTop = kKeyboardTop - 96.0f;
constexpr float kSlideHintHeight = 80.0f;
constexpr float kBoardTop = GameLayout::kToolBarTop + GameLayout::kToolBarHeight + 6.0f;

// The foot part of a column from left to right (offsets from the left edge), at the foot.
Anchoring AtFoot(float left, float right, float top, float bottom) {
  return Anchoring::Spanning({0, 1}, {0, 1}, {left, -top}, {right, -bottom});
}
Anchoring AcrossFoot(float margin, float top, float bottom) {
  return Anchoring::Spanning({0, 1}, {1, 1}, {margin, -top}, {-margin, -bottom});
}

// The menu on the 1280 x 720 landscape screen: two columns, around a quarter and three
// quarters of the width.
constexpr LandscapePlace kLandscapeMenu[] = {
    {"NameCollecter", {20, 30, 600, 60}, 0.25f},     {"Title", {20, 90, 600, 120}, 0.25f},
    {"AllSolvedNotice", {20, 216, 640, 150}, 0.25f}, {"RateButton", {40, 390, 80, 80}, 0.25f},
    {"MoreButton", {160, 390, 80, 80}, 0.25f},       {"PromoButton", {280, 390, 80, 80}, 0.25f},
    {"AccountButton", {400, 390, 80, 80}, 0.25f},    {"BadgeState", {340, 474, 200, 30}, 0.25f},
    {"QuitButton", {520, 390, 80, 80}, 0.25f},       {"GameManager", {20, 530, 600, 40}, 0.25f},
    {"PlayAll", {760, 40, 400, 96}, 0.75f},          {"PlayToday", {760, 156, 400, 96}, 0.75f},
    {"PlayWeeak", {760, 272, 400, 96}, 0.75f},       {"PlayRandom", {760, 388, 400, 96}, 0.75f},
    {"LoadNewButton", {680, 504, 560, 88}, 0.75f},
};

}  // namespace

void LayOutMenu(AspectLayout& layout, GameObject& menu) {
  LayOutParts(layout, menu, kLandscapeMenu);
}

GameLayout GameLayout::Portrait() {
  GameLayout layout;
  layout.TopBar = Anchoring::Spanning({0, 0}, {1, 0}, {0, 0}, {0, kTopBarHeight});
  layout.ToolBar =
      Anchoring::Spanning({0, 0}, {1, 0}, {0, kToolBarTop}, {0, kToolBarTop + kToolBarHeight});
  layout.BoardArea = Anchoring::Spanning({0, 0}, {1, 1}, {8, kBoardTop}, {-8, -kBoardFoot});
  layout.Clue = AcrossFoot(20, kClueTop, kAnswerTop + 4.0f);
  layout.Answer = AcrossFoot(20, kAnswerTop, kKeyboardTop + 6.0f);
  layout.Keyboard = AcrossFoot(0, kKeyboardTop, kKeyboardFoot);
  layout.SlideHint = AcrossFoot(30, kSlideHintTop, kSlideHintTop - kSlideHintHeight);
  return layout;
}

GameLayout GameLayout::Landscape() {
  constexpr float kColumn = kColumnWidth;
  GameLayout layout;
  layout.TopBar = Anchoring::Spanning({0, 0}, {1, 0}, {0, 0}, {0, kTopBarHeight});
  layout.ToolBar = Anchoring::Spanning({0, 0}, {0, 0}, {0, kToolBarTop},
                                       {kColumn, kToolBarTop + kToolBarHeight});
  layout.BoardArea = Anchoring::Spanning({0, 0}, {1, 1}, {kColumn + 8, kTopBarHeight + 8},
                                         {-8, -(kBannerStripHeight + 8)});
  layout.Clue = AtFoot(20, kColumn - 20, kClueTop, kAnswerTop + 4.0f);
  layout.Answer = AtFoot(20, kColumn - 20, kAnswerTop, kKeyboardTop + 6.0f);
  layout.Keyboard = AtFoot(0, kColumn, kKeyboardTop, kKeyboardFoot);
  layout.SlideHint = AtFoot(30, kColumn - 30, kSlideHintTop, kSlideHintTop - kSlideHintHeight);
  return layout;
}

}  // namespace zr
