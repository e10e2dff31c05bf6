#include "scenes/StartLayout.h"

#include "scenes/ScreenLayout.h"

namespace zr {
namespace {

constexpr LandscapePlace kStartScreen[] = {
    {"QuitButton", {32, 32, 64, 64}, 0.0f},
    {"Tiles", {120, 40, 400, 72}, 0.25f},
    {"Title", {20, 120, 600, 90}, 0.25f},
    {"Subtitle", {20, 215, 600, 48}, 0.25f},
    {"User_Logo_image", {265, 280, 110, 110}, 0.25f},
    {"Hello", {20, 400, 600, 44}, 0.25f},
    {"AccountButtons", {20, 460, 600, 80}, 0.25f},
    {"Footer", {120, 560, 400, 40}, 0.25f},
    {"Card", {660, 40, 600, 400}, 0.75f},
    {"Editions", {640, 470, 640, 56}, 0.75f},
    {"InfoText", {640, 540, 640, 40}, 0.75f},
};

constexpr LandscapePlace kLoadingScreen[] = {
    {"Tiles", {120, 200, 400, 72}, 0.25f},       {"Title", {20, 290, 600, 80}, 0.25f},
    {"LoadingText", {660, 60, 600, 56}, 0.75f},  {"Slider", {700, 130, 520, 26}, 0.75f},
    {"LoadingInfo", {660, 170, 600, 44}, 0.75f}, {"InterInfo", {640, 220, 640, 44}, 0.75f},
    {"Info", {640, 280, 640, 56}, 0.75f},        {"Retry", {770, 360, 380, 96}, 0.75f},
    {"PlayLocal", {770, 476, 380, 96}, 0.75f},
};

}  // namespace

void LayOutStartScreen(AspectLayout& layout, GameObject& start) {
  LayOutParts(layout, start, kStartScreen);
}

void LayOutLoadingScreen(AspectLayout& layout, GameObject& panel) {
  LayOutParts(layout, panel, kLoadingScreen);
}

}  // namespace zr
