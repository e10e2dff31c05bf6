#pragma once
// libcurl, loaded when the first web request or address check needs it instead of at start:
// it brings its TLS, Kerberos, LDAP and SSH stacks, some forty libraries that a game played
// offline never uses. Loaded by the soname of its runtime package and never unloaded.

#include <curl/curl.h>

#include "platform/Result.h"

namespace zr {

// The functions the game calls, each with the type of its libcurl namesake.
struct CurlLibrary {
  decltype(&curl_easy_init) EasyInit;
  decltype(&curl_easy_cleanup) EasyCleanup;
  decltype(&curl_easy_reset) EasyReset;
  decltype(&curl_easy_setopt) EasySetopt;
  decltype(&curl_easy_getinfo) EasyGetinfo;
  decltype(&curl_easy_strerror) EasyStrerror;
  decltype(&curl_multi_init) MultiInit;
  decltype(&curl_multi_cleanup) MultiCleanup;
  decltype(&curl_multi_add_handle) MultiAddHandle;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle;
  decltype(&curl_multi_perform) MultiPerform;
  decltype(&curl_multi_poll) MultiPoll;
  decltype(&curl_multi_wakeup) MultiWakeup;
  decltype(&curl_multi_info_read) MultiInfoRead;
  decltype(&curl_slist_append) SlistAppend;
  decltype(&curl_slist_free_all) SlistFreeAll;
  decltype(&curl_getdate) Getdate;
  decltype(&curl_url) Url;
  decltype(&curl_url_cleanup) UrlCleanup;
  decltype(&curl_url_set) UrlSet;
  decltype(&curl_url_get) UrlGet;
  decltype(&curl_free) Free;
};

// Loads and initialises the library of that soname; why not, naming it, when it is missing or
// lacks a function.
Result<CurlLibrary> OpenCurlLibrary(const char* soname);

// libcurl.so.4, loaded and initialised on the first call (from any thread); later calls return
// the same. When it is missing, every call gives the same error, which is logged once.
Result<const CurlLibrary*> LoadCurl();

}  // namespace zr
