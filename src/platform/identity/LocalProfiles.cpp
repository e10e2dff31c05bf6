/*
 * Stands between a caller that wants a user and a form that supplies one. SignIn stores the
 * caller's callback in Pending, reads the profiles and then raises Asking; Choose and Create are
 * accepted only while Asking is set, and both end in SignInAs, which records the last profile and
 * answers. Answer clears Pending and Asking, so one sign-in gets one answer. Reads of the cloud
 * pass through ReadProfiles, which drops a late result once the object is gone.
 */
#include "platform/identity/LocalProfiles.h"

#include <openssl/evp.h>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Log.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

struct StoredProfiles {
  std::vector<LocalProfile> People;
  std::string Last;
};

// The "LocalProfiles" node; entries that are not profiles are skipped.
StoredProfiles ParseProfiles(const std::string& json) {
  StoredProfiles out;
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return out;
  simdjson::dom::element root = document.Value().Root();
  std::string_view last;
  // get returns an error code, so a false value means the string was found; a missing or null Last
  // leaves the field empty.
  if (!root["Last"].get(last)) out.Last = last;
  simdjson::dom::object people;
  if (root["People"].get(people)) return out;
  for (auto [key, value] : people) {
    std::string_view name, email;
    if (value["Name"].get(name) || value["Email"].get(email)) continue;
    out.People.push_back({std::string(key), std::string(name), std::string(email)});
  }
  return out;
}

std::string ProfileJson(const LocalProfile& profile) {
  JsonWriter json;
  json.BeginObject();
  json.Key("Name");
  json.String(profile.DisplayName);
  json.Key("Email");
  json.String(profile.Email);
  json.EndObject();
  return json.Take();
}

void LogFailedWrite(CloudWrite write) {
  if (write.Failed) log::Error("local profile not kept: " + write.ErrorText);
}

}  // namespace

std::string LocalUserId(std::string_view email) {
  std::string lower(Trimmed(email));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(lower.data(), lower.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  // Each byte gives two digits, so the loop stops after 20 of the digest's 32 bytes, at exactly 40
  // digits.
  for (unsigned int i = 0; i < length && id.size() < 40; ++i) {
    id.push_back(kDigits[digest[i] >> 4]);
    id.push_back(kDigits[digest[i] & 0xF]);
  }
  return id;
}

bool IsPlausibleEmail(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  for (unsigned char c : email)
    if (c <= 0x20 || c == 0x7F) return false;
  const std::size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
    return false;
  const std::string_view domain = email.substr(at + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

LocalProfiles::LocalProfiles(CloudDatabase& device_cloud, LocalTokens tokens,
                             MainThreadQueue& main_thread)
    : Cloud(device_cloud), Tokens(std::move(tokens)), MainThread(main_thread) {}

LocalProfiles::~LocalProfiles() {
  *Alive = false;
}

void LocalProfiles::ReadProfiles(
    std::function<void(std::vector<LocalProfile>, std::string last)> then) {
  // The read's callback uses this local reference and the weak flag instead of the object, because
  // the answer may come after the object is gone.
  MainThreadQueue& main_thread = MainThread;
  Cloud.Root()
      .Child(kCloudLocalProfiles)
      .Read([&main_thread, alive = std::weak_ptr<bool>(Alive),
             then = std::move(then)](CloudRead read) {
        if (read.Failed) log::Error("local profiles not read: " + read.ErrorText);
        StoredProfiles stored = read.Exists ? ParseProfiles(read.Json) : StoredProfiles{};
        main_thread.Post([alive, then, stored = std::move(stored)]() mutable {
          if (auto held = alive.lock(); held && *held)
            then(std::move(stored.People), std::move(stored.Last));
        });
      });
}

void LocalProfiles::SignIn(SignInDone done) {
  if (Pending) Answer(SignInResult::Cancel());
  Pending = std::move(done);
  ReadProfiles([this](std::vector<LocalProfile> people, std::string) {
    // Cancel may have come while the read was under way; the form then stays closed.
    if (!Pending) return;
    Known = std::move(people);
    Asking = true;
  });
}

void LocalProfiles::SignInSilently(SignInDone done) {
  ReadProfiles([this, done = std::move(done)](std::vector<LocalProfile> people, std::string last) {
    for (const LocalProfile& profile : people)
      if (!last.empty() && profile.UserId == last) {
        done(SignInResult::Success(UserFor(profile)));
        return;
      }
    done(SignInResult::Failure({{"SignInRequired", "no profile is signed in on this device"}}));
  });
}

void LocalProfiles::SignOut() {
  // A JSON null is not a string, so ParseProfiles then leaves Last empty and a silent sign-in
  // fails; the people stay.
  Cloud.Root().Child(kCloudLocalProfiles).Child("Last").Write("null", LogFailedWrite);
}

void LocalProfiles::Answer(SignInResult result) {
  SignInDone done = std::move(Pending);
  Pending = nullptr;
  Asking = false;
  if (!done) return;
  MainThread.Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

SignedInUser LocalProfiles::UserFor(const LocalProfile& profile) const {
  SignedInUser user{profile.DisplayName, profile.Email, {}};
  if (Current.RequestIdToken)
    user.IdToken =
        Tokens.Issue({profile.UserId, profile.DisplayName, profile.Email, Current.WebClientId},
                     LocalTokens::Now());
  return user;
}

void LocalProfiles::SignInAs(const LocalProfile& profile) {
  JsonWriter last;
  last.String(profile.UserId);
  // Write takes JSON, hence the quoted ID. The answer does not wait for the write: a failure is
  // only logged, and the sign-in still succeeds.
  Cloud.Root().Child(kCloudLocalProfiles).Child("Last").Write(last.Take(), LogFailedWrite);
  Answer(SignInResult::Success(UserFor(profile)));
}

bool LocalProfiles::Choose(std::size_t index) {
  if (!Asking || index >= Known.size()) return false;
  const LocalProfile chosen = Known[index];
  SignInAs(chosen);
  return true;
}

Status LocalProfiles::Create(std::string_view display_name, std::string_view email) {
  if (!Asking) return Error{"no sign-in is waiting for a profile"};
  const std::string_view name = Trimmed(display_name);
  const std::string_view address = Trimmed(email);
  if (name.empty() || !IsValidUtf8(name)) return Error{"the profile needs a name"};
  // Counted in UTF-16 units, after the UTF-8 check: a character beyond U+FFFF counts as two, so 32
  // of them fill the limit.
  if (Utf16Length(name) > kMaxNameUnits) return Error{"the name is longer than 64 letters"};
  if (!IsPlausibleEmail(address)) return Error{"the e-mail address is not valid"};
  LocalProfile profile{LocalUserId(address), std::string(name), std::string(address)};
  Cloud.Root()
      .Child(kCloudLocalProfiles)
      .Child("People")
      .Child(profile.UserId)
      .Write(ProfileJson(profile), LogFailedWrite);
  // A known address has the same ID, so its old entry goes first and Known holds it once, under
  // the new name.
  std::erase_if(Known, [&](const LocalProfile& known) { return known.UserId == profile.UserId; });
  Known.push_back(profile);
  SignInAs(profile);
  return Success();
}

void LocalProfiles::Cancel() {
  if (Pending) Answer(SignInResult::Cancel());
}

}  // namespace zr
