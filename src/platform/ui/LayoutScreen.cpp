#include "platform/ui/LayoutScreen.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/ScreenMapping.h"

namespace zr {

Vec2 LayoutScreenSize(const Runtime& runtime) {
  if (const PointerInput* input = runtime.services().Input) return input->Screen().LayoutSize;
  return {ScreenMapping::kLayoutWidth, ScreenMapping::kLayoutHeight};
}

bool LayoutScreenIsLandscape(const Runtime& runtime) {
  const Vec2 size = LayoutScreenSize(runtime);
  return size.X > size.Y;
}

}  // namespace zr
