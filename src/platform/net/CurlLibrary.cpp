#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/runtime/Log.h"

namespace zr {
namespace {

template <class Function>
void Bind(void* library, const char* symbol, Function& slot, std::string& missing) {
  slot = reinterpret_cast<Function>(::dlsym(library, symbol));
  if (!slot && missing.empty()) missing = symbol;
}

}  // namespace

Result<CurlLibrary> OpenCurlLibrary(const char* soname) {
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = ::dlerror();
    return Error{std::string("the HTTP client is unavailable: ") +
                 (reason ? reason : std::string(soname) + " cannot be loaded")};
  }
  CurlLibrary curl;
  std::string missing;
  Bind(library, "curl_easy_init", curl.EasyInit, missing);
  Bind(library, "curl_easy_cleanup", curl.EasyCleanup, missing);
  Bind(library, "curl_easy_reset", curl.EasyReset, missing);
  Bind(library, "curl_easy_setopt", curl.EasySetopt, missing);
  Bind(library, "curl_easy_getinfo", curl.EasyGetinfo, missing);
  Bind(library, "curl_easy_strerror", curl.EasyStrerror, missing);
  Bind(library, "curl_multi_init", curl.MultiInit, missing);
  Bind(library, "curl_multi_cleanup", curl.MultiCleanup, missing);
  Bind(library, "curl_multi_add_handle", curl.MultiAddHandle, missing);
  Bind(library, "curl_multi_remove_handle", curl.MultiRemoveHandle, missing);
  Bind(library, "curl_multi_perform", curl.MultiPerform, missing);
  Bind(library, "curl_multi_poll", curl.MultiPoll, missing);
  Bind(library, "curl_multi_wakeup", curl.MultiWakeup, missing);
  Bind(library, "curl_multi_info_read", curl.MultiInfoRead, missing);
  Bind(library, "curl_slist_append", curl.SlistAppend, missing);
  Bind(library, "curl_slist_free_all", curl.SlistFreeAll, missing);
  Bind(library, "curl_getdate", curl.Getdate, missing);
  Bind(library, "curl_url", curl.Url, missing);
  Bind(library, "curl_url_cleanup", curl.UrlCleanup, missing);
  Bind(library, "curl_url_set", curl.UrlSet, missing);
  Bind(library, "curl_url_get", curl.UrlGet, missing);
  Bind(library, "curl_free", curl.Free, missing);
  decltype(&curl_global_init) global_init = nullptr;
  Bind(library, "curl_global_init", global_init, missing);
  if (!missing.empty())
    return Error{std::string("the HTTP client is unavailable: ") + soname + " has no " + missing};
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    return Error{"the HTTP client is unavailable: libcurl could not start"};
  return curl;
}

Result<const CurlLibrary*> LoadCurl() {
  static const Result<CurlLibrary> loaded = [] {
    Result<CurlLibrary> result = OpenCurlLibrary("libcurl.so.4");
    if (!result) log::Error(result.ErrorMessage());
    return result;
  }();
  if (!loaded) return Error{loaded.ErrorMessage()};
  return &loaded.Value();
}

}  // namespace zr
