#include "platform/ui/ImageLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/runtime/Log.h"

namespace zr {
Result<ImageLibrary> OpenImageLibrary(const char* soname) {
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = ::dlerror();
    return Error{std::string("picture decoding is unavailable: ") +
                 (reason ? reason : std::string(soname) + " cannot be loaded")};
  }
  ImageLibrary image;
  image.LoadRw = reinterpret_cast<decltype(image.LoadRw)>(::dlsym(library, "IMG_Load_RW"));
  image.SavePngRw = reinterpret_cast<decltype(image.SavePngRw)>(::dlsym(library, "IMG_SavePNG_RW"));
  if (!image.LoadRw || !image.SavePngRw)
    return Error{std::string("picture decoding is unavailable: ") + soname +
                 " lacks IMG_Load_RW or IMG_SavePNG_RW"};
  return image;
}

Result<const ImageLibrary*> LoadImageLibrary() {
  static const Result<ImageLibrary> loaded = [] {
    Result<ImageLibrary> result = OpenImageLibrary("libSDL2_image-2.0.so.0");
    if (!result) log::Error(result.ErrorMessage());
    return result;
  }();
  if (!loaded) return Error{loaded.ErrorMessage()};
  return &loaded.Value();
}

}  // namespace zr
