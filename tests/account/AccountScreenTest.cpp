// The account screen of the real "Persistent" scene: the account file, the connected and
// disconnected displays, the profile picture, and the sign-in flow over scripted sign-in and
// authentication services.
#include <gtest/gtest.h>

#include "account/Account_Manager.h"
#include "account/GoogleSignInDemo.h"
#include "data/RecordJson.h"
#include "platform/links/Application.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureStore.h"
#include "platform/ui/Text.h"
#include "scenes/PersistentScene.h"
#include "shell/LoaderFixture.h"
#include "testing/ScriptedAuthentication.h"
#include "testing/ScriptedSignIn.h"

namespace zr {
namespace {

// Tests script the outside world first, saving an account file, preparing web answers and queueing
// sign-in and authentication results, and then call Open() to build the scene and find its two
// main components. From there they press buttons through Flow or Manager and run frames so that
// the answers can arrive. Results are checked in three places that must agree: the text of the
// info label, the raw account file and the Persistent state. A sign-in takes one answer from
// Accounts and then, if that succeeds and the cloud services are available, one from Auth.
// Comparing the file as text also fixes the order of its keys and its lack of spaces.
constexpr const char* kEmptyAccount =
    R"({"UserName":"","UserEmail":"","UserID":"","UserImageUrl":""})";
constexpr const char* kPhoto = "https://pictures.example.invalid/alpha.png";
// A distinctive text, so that a search of the label, the log and the account file would find any
// leak of it.
constexpr const char* kToken = "id-token-that-must-stay-secret";
// What the info label holds after Open() when the dependency check succeeds. Later messages are
// appended to it, so tests compare against this prefix plus the new lines.
constexpr const char* kReady = "task.IsCompleted \nauth uploaded \n";

class AccountScreenTest : public test::LoaderTest {
 protected:
  // The body runs after the members below are built, and before Open() creates the scene, so the
  // components find the scripted services from their first frame.
  AccountScreenTest() {
    Services& services = Engine.services();
    services.SignIn = &Accounts;
    services.Auth = &Auth;
    services.Pictures = &Pictures;
    services.App = &Links;
  }
  // Files, web answers and dependency results must be in place before this call, because start-up
  // already reads them. Manager and Flow stay null until it has run.
  void Open(zr::Test test = zr::Test::No) {
    PersistentSceneSettings settings;
    settings.BuiltInProgress = test::kBuiltInProgress;
    settings.test = test;
    settings.PicturesFolder = std::string(ZR_ASSET_DIR) + "/pictures";
    Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Demarage"); });
    StartScene("Persistent", [settings](Scene& scene) { BuildPersistentScene(scene, settings); });
    // These two frames carry start-up through: directly afterwards tests expect the account file
    // to exist and the label to hold the result of the dependency check.
    Frames(2);
    Manager = Engine.FindObjectOfType<Account_Manager>();
    Flow = Engine.FindObjectOfType<GoogleSignInDemo>();
    ASSERT_NE(Manager, nullptr);
    ASSERT_NE(Flow, nullptr);
  }
  std::string Info() const { return Flow->infoText->Value; }
  // Reads the account back from the file and not from Manager, so a sign-in that changed only
  // memory would not pass.
  Account StoredAccount() { return ReadRecord<Account>(ReadFile(kAccountFileName)).Value(); }
  // The default name has inverted case and a third word, so a stored "Alpha Beta" proves that the
  // name was normalised on the way.
  void QueueSignIn(std::string name = "aLPHA bETA gAMMA") {
    Accounts.Answers.push_back(SignInResult::Success({name, "alpha@example.invalid", kToken}));
  }
  // Answers the authentication step, which follows a successful sign-in. The id "uid-1" is also
  // the cloud key under which the progress is seeded; std::nullopt stands for a user without a
  // photo.
  void QueueUser(std::optional<std::string> photo = kPhoto) {
    Auth.Answers.push_back(
        AuthResult::Success({"uid-1", "aLPHA bETA gAMMA", "alpha@example.invalid", photo}));
  }
  // Needs its answers queued beforehand. The four frames give the sign-in answer and the
  // authentication answer after it time to pass through the main thread.
  void SignIn() {
    Flow->SignInWithGoogle();
    Frames(4);
  }
  std::string PictureBytes() {
    return zr::testing::ReadTestFile(std::string(ZR_ASSET_DIR) + "/pictures/default-profile.png");
  }
  int RequestsFor(const std::string& url) const {
    int count = 0;
    // The comparison is evaluated first and adds 1 or 0, so requests for A, B, A counted for A
    // give 2.
    for (const std::string& asked : Net.Requests()) count += asked == url;
    return count;
  }

  ScriptedSignIn Accounts{Engine.MainThread()};
  ScriptedAuthentication Auth{Engine.MainThread()};
  PictureStore Pictures;
  RecordedApplication Links;
  Account_Manager* Manager = nullptr;
  GoogleSignInDemo* Flow = nullptr;
};

TEST_F(AccountScreenTest, FirstStartWritesTheEmptyAccountAndShowsTheDisconnectedScreen) {
  Open();
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_FALSE(Manager->ShowsConnected());
  EXPECT_EQ(Manager->Hello->Value, "");
  EXPECT_FALSE(Manager->Hello_anim->IsEnabled());
  // Opaque black belongs to the disconnected display; the next test expects white once a picture
  // is shown.
  EXPECT_EQ(Manager->User_Logo_image->Color, (Color{0, 0, 0, 255}));
  EXPECT_TRUE(Manager->Play_Direct_Button->ActiveInHierarchy());
  EXPECT_TRUE(Manager->SignIn_Button->ActiveInHierarchy());
  EXPECT_FALSE(Manager->SignOut_Button->ActiveInHierarchy());
  EXPECT_EQ(Info(), kReady);
  EXPECT_EQ(Persistent::instance->DSP, Manager->DSP);
}

TEST_F(AccountScreenTest, AStoredAccountIsGreetedWithoutASignInAndItsPictureShown) {
  SaveFile(kAccountFileName,
           R"({"UserName":"Alpha Beta","UserEmail":"alpha@example.invalid","UserID":"uid-1",)"
           R"("UserImageUrl":"https://pictures.example.invalid/alpha.png"})");
  // Prepared before Open(), since the stored link is requested without any press of a button.
  Net.AnswerOk(kPhoto, PictureBytes());
  Open();
  EXPECT_TRUE(Manager->ShowsConnected());
  EXPECT_EQ(Manager->Hello->Value, "Alpha Beta" + std::string(Account_Manager::kGreeting));
  EXPECT_TRUE(Manager->Hello_anim->IsEnabled());
  EXPECT_EQ(Persistent::instance->UserID, "uid-1");
  EXPECT_EQ(Persistent::instance->UserEmail, "alpha@example.invalid");
  EXPECT_TRUE(Accounts.CallsMade().empty()) << "no sign-in was needed";
  // The download ends some frames after the connected display appears, so the test waits for the
  // sprite name to change instead of counting frames.
  ASSERT_TRUE(
      FramesUntil([&] { return PictureStore::IsPictureName(Manager->User_Logo_image->Sprite); }));
  EXPECT_EQ(Manager->User_Logo_image->Color, (Color{255, 255, 255, 255}));
  EXPECT_EQ(Persistent::instance->My_Logo, Manager->User_Logo_image->Sprite);
  EXPECT_NE(Pictures.Find(Manager->User_Logo_image->Sprite), nullptr);
  EXPECT_TRUE(Manager->SignOut_Button->ActiveInHierarchy());
}

// A name and an id are not enough to count as connected when the address is empty, but the fields
// still reach the Persistent state.
TEST_F(AccountScreenTest, ANameWithoutAnAddressIsShownDisconnectedYetCopied) {
  SaveFile(kAccountFileName,
           R"({"UserName":"Alpha","UserEmail":"","UserID":"uid-1","UserImageUrl":""})");
  Open();
  EXPECT_FALSE(Manager->ShowsConnected());
  EXPECT_EQ(Persistent::instance->UserName, "Alpha");
  EXPECT_TRUE(Net.Requests().empty() || RequestsFor(kPhoto) == 0);
}

// The stored link is one that would otherwise be fetched. The ten extra frames give a download
// time to start, and the connected display shows that only the picture is left out.
TEST_F(AccountScreenTest, TheTestBuildDownloadsNoPicture) {
  SaveFile(kAccountFileName, R"({"UserName":"Alpha","UserEmail":"a@example.invalid","UserID":"u",)"
                             R"("UserImageUrl":"https://pictures.example.invalid/alpha.png"})");
  Open(zr::Test::Yes);
  Frames(10);
  EXPECT_TRUE(Manager->ShowsConnected());
  EXPECT_EQ(RequestsFor(kPhoto), 0);
}

TEST_F(AccountScreenTest, AnAccountWithoutAPictureShowsTheBundledOneOffline) {
  SetOnline(false);
  SaveFile(
      kAccountFileName,
      R"({"UserName":"Alpha","UserEmail":"a@example.invalid","UserID":"u","UserImageUrl":""})");
  Open();
  // An empty link is replaced by Manager's own imageUrl, while a link that is present comes back
  // unchanged. With the network off, the picture awaited below can only come from local files.
  EXPECT_EQ(Manager->CheckImageUrl(""), Manager->imageUrl);
  EXPECT_EQ(Manager->CheckImageUrl(kPhoto), kPhoto);
  ASSERT_TRUE(
      FramesUntil([&] { return PictureStore::IsPictureName(Manager->User_Logo_image->Sprite); }));
}

// Logged is a part of the expected log line, not the whole of it. An Answer whose body is "BIG" is
// a marker that the test swaps for an oversized body.
struct BadPicture {
  const char* Name;
  WebResponse Answer;
  const char* Logged;
};

class BadPictureTest : public AccountScreenTest,
                       public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictureTest, KeepsTheCurrentPictureAndLogsOneLine) {
  SaveFile(kAccountFileName, R"({"UserName":"Alpha","UserEmail":"a@example.invalid","UserID":"u",)"
                             R"("UserImageUrl":"https://pictures.example.invalid/alpha.png"})");
  WebResponse answer = GetParam().Answer;
  // One byte past the limit, so the row tests the edge itself and follows the constant if it
  // changes.
  if (answer.Body == "BIG") answer.Body.assign(Account_Manager::kMaxPictureBytes + 1, 'x');
  Net.Answer(kPhoto, answer);
  Open();
  // The name is taken after start-up and compared ten frames later, so a refused download may
  // neither replace nor clear the picture already there.
  const std::string before = Manager->User_Logo_image->Sprite;
  Frames(10);
  EXPECT_EQ(Manager->User_Logo_image->Sprite, before);
  int lines = 0;
  for (const LogLine& line : Log.Lines())
    if (line.Text.starts_with("profile picture not loaded: ")) {
      ++lines;
      EXPECT_NE(line.Text.find(GetParam().Logged), std::string::npos) << line.Text;
    }
  // Exactly one line over all the frames run: a refusal must not be silent, and must not be logged
  // again on each frame.
  EXPECT_EQ(lines, 1);
}

// HugeHeader passes the length 24 explicitly because its bytes include zeros; built from the bare
// literal, the string would end at the first of them. Its refusal speaks of a limit of 4096, not
// of the format, so the header gets past the picture check and fails on size.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPictureTest,
    ::testing::Values(
        BadPicture{"Failed", WebResponse{true, "no connection", 0, {}}, "no connection"},
        BadPicture{"NotAPicture", WebResponse{false, {}, 200, "<html>hello</html>"},
                   "not a PNG or JPEG"},
        BadPicture{"TooLarge", WebResponse{false, {}, 200, "BIG"}, "larger than"},
        BadPicture{
            "HugeHeader",
            WebResponse{
                false, {}, 200, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\1\0\0\0\1\0\0", 24)},
            "at most 4096"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AccountScreenTest, AFileLinkOutsideTheBundledPicturesIsRefused) {
  Open();
  Manager->imageUrl = "file:///etc/passwd";
  // The account's own link is left empty so that CheckImageUrl falls back to the imageUrl set
  // above. IsConnected() then runs the display again with both changes.
  Manager->account = {"Alpha", "a@example.invalid", "u", ""};
  Manager->IsConnected();
  Frames(2);
  EXPECT_TRUE(
      Log.ContainsText("profile picture not loaded: a file link outside the bundled pictures"));
}

// The broken file is kept aside rather than overwritten, and start-up goes on as if there had been
// none.
TEST_F(AccountScreenTest, AnUnreadableAccountFileIsSetAsideAndTheEmptyAccountTakesItsPlace) {
  SaveFile(kAccountFileName, "{not json");
  Open();
  EXPECT_TRUE(HasSetAside(kAccountFileName));
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_FALSE(Manager->ShowsConnected());
}

TEST_F(AccountScreenTest, ASignInStoresTheNormalisedAccountAndFetchesTheProgress) {
  // Seeded under the same id that QueueUser() returns; with another id the fetch after the sign-in
  // would not find this record.
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "uid-1"}, test::kCloudProgress));
  Net.AnswerOk(kPhoto, PictureBytes());
  QueueSignIn();
  QueueUser();
  Open();
  SignIn();
  // The whole label is compared, which fixes the order of the steps. The address appears twice,
  // and "good" follows the second one without a break, so the text has to be matched as it stands.
  EXPECT_EQ(Info(), std::string(kReady) +
                        "OnSignIn clicked \n\nCalling SignIn\nWelcome: aLPHA bETA gAMMA!\n"
                        "Email = alpha@example.invalid\nEmail = alpha@example.invalid"
                        "good \n\nSign In Successful.");
  // From "aLPHA bETA gAMMA" the first two words are kept and recased, and the third is dropped.
  EXPECT_EQ(StoredAccount(), (Account{"Alpha Beta", "alpha@example.invalid", "uid-1", kPhoto}));
  EXPECT_TRUE(Manager->ShowsConnected());
  EXPECT_EQ(Persistent::instance->UserID, "uid-1");
  // The progress comes from the cloud in a later answer than the sign-in, so it is awaited.
  // Writing the record out again must give the seeded text exactly.
  ASSERT_TRUE(
      FramesUntil([&] { return !Persistent::instance->dataSaver.CharactersSaved.empty(); }));
  EXPECT_EQ(WriteRecord(Persistent::instance->dataSaver), test::kCloudProgress);
  // One sign-in makes one authentication request, and it carries the token from the sign-in
  // answer.
  ASSERT_EQ(Auth.CredentialsGiven().size(), 1u);
  EXPECT_EQ(Auth.CredentialsGiven()[0].IdToken, kToken);
  // The token is a secret: not in the label, the log or the account file.
  EXPECT_EQ(Info().find(kToken), std::string::npos);
  EXPECT_FALSE(Log.ContainsText(kToken));
  EXPECT_EQ(ReadFile(kAccountFileName).find(kToken), std::string::npos);
  EXPECT_EQ(Persistent::connected, Connected::NotSelected) << "only play and skip set it";
}

// A missing photo becomes an empty string in the file, not a missing key or a null. The one-letter
// name also shows that "x" is stored as "X".
TEST_F(AccountScreenTest, AUserWithoutAPhotoIsStoredWithAnEmptyLink) {
  QueueSignIn("x");
  Auth.Answers.push_back(AuthResult::Success({"uid-2", "x", "x@example.invalid", std::nullopt}));
  Open();
  SignIn();
  EXPECT_EQ(StoredAccount(), (Account{"X", "x@example.invalid", "uid-2", ""}));
}

struct FailedSignIn {
  const char* Name;
  SignInResult Answer;
  const char* Line;
};

class FailedSignInTest : public AccountScreenTest,
                         public ::testing::WithParamInterface<FailedSignIn> {};

// No authentication answer is queued, because the flow has to stop before that step. It must also
// leave its waiting state after a failure or a cancel, not only after a success.
TEST_P(FailedSignInTest, AddsOneLineAndStoresNothing) {
  Accounts.Answers.push_back(GetParam().Answer);
  Open();
  SignIn();
  EXPECT_EQ(Info(), std::string(kReady) + "OnSignIn clicked \n\nCalling SignIn" + GetParam().Line);
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_TRUE(Auth.CredentialsGiven().empty());
  EXPECT_FALSE(Flow->Waiting());
}

// With inner errors, only the first is shown, as its name, a blank and its message. Without any,
// the outer message is joined directly to the fixed text, and a cancel adds a single word.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedSignInTest,
    ::testing::Values(FailedSignIn{"FirstInnerErrorOnly",
                                   SignInResult::Failure({{"NetworkError", "no route"},
                                                          {"InternalError", "second"}}),
                                   "\nGot Error: NetworkError no route"},
                      FailedSignIn{"NoInnerError", SignInResult::Failure({}, "the service stopped"),
                                   "\nGot Unexpected Exception?!?the service stopped"},
                      FailedSignIn{"Cancelled", SignInResult::Cancel(), "\nCanceled"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Line is everything the label gains after the sign-in part, so an empty one means that nothing at
// all may be added.
struct FailedAuth {
  bool FromService;
  int Code;
  const char* Line;
};

class FailedAuthTest : public AccountScreenTest,
                       public ::testing::WithParamInterface<FailedAuth> {};

TEST_P(FailedAuthTest, ShowsOnlyACodeOtherThanZeroAndStoresNothing) {
  QueueSignIn();
  // Each case carries a second service error with code 99. It must stay unseen even when the first
  // one shows nothing, as in the row with code 0.
  Auth.Answers.push_back(AuthResult::Failure(
      {{GetParam().FromService, GetParam().Code, "bad credential"}, {true, 99, "second"}}));
  Open();
  SignIn();
  const std::string signed_in = "Email = alpha@example.invalidgood \n";
  // The assertion has to come first: if the text were missing, find() would return npos and the
  // offset computed below would wrap round to a meaningless position.
  ASSERT_NE(Info().find(signed_in), std::string::npos);
  EXPECT_EQ(Info().substr(Info().find(signed_in) + signed_in.size()), GetParam().Line);
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_TRUE(Cloud.Reads().empty()) << "no progress fetch";
}

// Both conditions are needed for a line: the error comes from the service and its code is not 0.
// The first row breaks the second condition, the last row breaks the first.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedAuthTest,
    ::testing::Values(FailedAuth{true, 0, ""},
                      FailedAuth{true, 17, "\n\nError code = 17 Message = bad credential"},
                      FailedAuth{false, 17, ""}));

TEST_F(AccountScreenTest, SignOutStoresFourEmptyFieldsAndKeepsHowThePlayerEntered) {
  SaveFile(
      kAccountFileName,
      R"({"UserName":"Alpha","UserEmail":"a@example.invalid","UserID":"u","UserImageUrl":""})");
  // Set before Open() to a value other than the default, so that the check after signing out can
  // tell "left alone" from "reset".
  Persistent::connected = Connected::Yes;
  Open();
  ASSERT_TRUE(Manager->ShowsConnected());
  Flow->SignOutFromGoogle();
  // No frame runs between the call and this check, so the file is emptied within
  // SignOutFromGoogle() itself.
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_FALSE(Manager->ShowsConnected());
  EXPECT_EQ(Persistent::instance->UserName, "");
  EXPECT_EQ(Persistent::instance->UserID, "");
  EXPECT_EQ(Persistent::instance->UserEmail, "");
  EXPECT_EQ(Persistent::connected, Connected::Yes);
  EXPECT_TRUE(Info().ends_with("\nCalling SignOut"));
  Flow->OnDisconnect();
  EXPECT_TRUE(Info().ends_with("\nCalling Disconnect"));
  // The stored account was shown without any sign-in call, so the two recorded calls are the
  // sign-out and the disconnect.
  ASSERT_EQ(Accounts.CallsMade().size(), 2u);
  EXPECT_EQ(Accounts.CallsMade()[0].Kind, SignInCallKind::SignOut);
  EXPECT_EQ(Accounts.CallsMade()[1].Kind, SignInCallKind::Disconnect);
}

// The games sign-in comes first on purpose. It switches the token request off, and the plain
// sign-in has to switch it on again; in the opposite order a flag left over would go unnoticed.
TEST_F(AccountScreenTest, AGamesSignInThenAPlainOneAsksForTheTokenAgain) {
  Open();
  Flow->OnGamesSignIn();
  Frames(3);
  Flow->OnSignIn();
  Frames(3);
  Flow->OnSignInSilently();
  Frames(3);
  ASSERT_EQ(Accounts.CallsMade().size(), 3u);
  const SignInConfiguration& games = Accounts.CallsMade()[0].Configuration;
  EXPECT_TRUE(games.UseGameSignIn);
  EXPECT_FALSE(games.RequestIdToken);
  const SignInConfiguration& plain = Accounts.CallsMade()[1].Configuration;
  EXPECT_FALSE(plain.UseGameSignIn);
  EXPECT_TRUE(plain.RequestIdToken);
  EXPECT_TRUE(plain.RequestEmail);
  EXPECT_EQ(plain.WebClientId, "zerunda-desktop");
  EXPECT_EQ(Accounts.CallsMade()[2].Kind, SignInCallKind::SignInSilently);
  EXPECT_NE(Info().find("\nCalling Games SignIn"), std::string::npos);
  EXPECT_NE(Info().find("\nCalling SignIn Silently"), std::string::npos);
}

TEST_F(AccountScreenTest, WithoutTheCloudServicesASignInSaysSoAndStoresNothing) {
  // Set before Open() because the dependency check runs at start-up. Here the check itself
  // completes but reports the services as unavailable.
  Auth.Dependencies = {true, false, "UnavailableOther", ""};
  QueueSignIn();
  QueueUser();
  Open();
  EXPECT_EQ(
      Info(),
      "task.IsCompleted \n\nCould not resolve all Zerunda Cloud dependencies: UnavailableOther");
  // The sign-in service still answers, so the label gets as far as "good". The flow stops before
  // authentication, which is why the queued user is never asked for and no credential is given.
  SignIn();
  EXPECT_TRUE(
      Info().ends_with("good \n\nSign-in not stored: the cloud services are not available"));
  EXPECT_EQ(ReadFile(kAccountFileName), kEmptyAccount);
  EXPECT_TRUE(Auth.CredentialsGiven().empty());
}

// Differs from the unavailable case above: the check never completed, so the label carries the
// error text instead of a status.
TEST_F(AccountScreenTest, ADependencyCheckThatFailsIsReported) {
  Auth.Dependencies = {false, false, "", "timed out"};
  Open();
  EXPECT_EQ(Info(), "task.Not Completed \n\nDependency check was not completed. Error : timed out");
}

TEST_F(AccountScreenTest, EntriesAndLinks) {
  Open();
  Manager->To_Classic_Mirvela();
  Manager->To_Arabic_Mirvela();
  Manager->To_Photos_Mirvela();
  Manager->To_Francais_Mirvela();
  const Persistent& state = *Persistent::instance;
  EXPECT_EQ(Links.OpenedLinks(),
            (std::vector<std::string>{state.Link_Mirvela_Classic, state.Link_Mirvela_Arabe,
                                      state.Link_Mirvela_Photos, state.Link_Mirvela_Francais}));
  // The recording application only notes the request, so the test can go on to Passe() afterwards.
  Manager->Quit();
  EXPECT_TRUE(Links.QuitRequested());
  Manager->Passe();
  EXPECT_EQ(Persistent::connected, Connected::No);
  EXPECT_TRUE(Manager->DSP->ActiveSelf());
}

}  // namespace
}  // namespace zr
