#pragma once
// The account screen of the "Persistent" scene and the account file "/account_Path.json": reads
// the stored account (or creates the file with the empty account), shows the connected display
// (greeting, profile picture) or the disconnected one, copies the account into Persistent, and
// offers play, skip, quit and the four sister-edition links. The sign-in flow stores a new
// account through Save_Account.
//
// The profile picture (LoadImage) comes through the network layer (http and https links only,
// at most kMaxPictureBytes, the network's time limits) or, for the bundled default picture, from
// the assets' pictures folder; it is decoded into the run's PictureStore. A failed download, a
// non-picture or an oversized answer keeps the current picture and logs one error line.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "data/Account.h"
#include "platform/runtime/Component.h"

namespace zr {

class Animator;
class Image;
class Text;

class Account_Manager : public ComponentOf<Account_Manager> {
 public:
  static constexpr std::string_view kClassName = "Account_Manager";
  std::span<const Operation> Operations() const override;

  static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
  // The greeting after the player's name: eleven spaces and the word for welcome, already in
  // presentation forms and display order (labels draw it as stored).
  static constexpr std::string_view kGreeting = "           \uFE8E\uFE92\uFEA3\uFEAE\uFEE3";

  Account account;
  Text* Hello = nullptr;
  Animator* Hello_anim = nullptr;
  Image* User_Logo_image = nullptr;
  std::string Connected_Sprite;
  std::string DisConnected_Sprite;
  GameObject* Play_Direct_Button = nullptr;
  std::string imageUrl;  // the default picture: http(s), or file:// inside PicturesFolder
  GameObject* Signin_Panel = nullptr;
  GameObject* DSP = nullptr;

  // Scene settings beyond the record's: the sign-in and sign-out buttons, each shown in the
  // state where it makes sense; the bundled pictures a file:// link may name.
  GameObject* SignIn_Button = nullptr;
  GameObject* SignOut_Button = nullptr;
  std::string PicturesFolder;

  void OnEnable() override;
  void Start() override;  // the screen reads the stored account once when it opens

  void Read_Account();
  void Save_Account(Account New_Account);
  void Manage_Account();
  void IsConnected();
  void IsDisConnected();
  std::string CheckImageUrl(std::string_view url) const;
  void LoadImage(std::string imageUri);
  void Passe();
  void Play();
  void Quit();
  void To_Classic_Mirvela();
  void To_Arabic_Mirvela();
  void To_Photos_Mirvela();
  void To_Francais_Mirvela();

  const std::string& AccountPath() const { return Account_Path; }
  bool ShowsConnected() const { return ConnectedShown; }

 private:
  Task DownloadImage(std::string imageUri);
  void OpenLink(const std::string& link);

  std::string Account_Path;
  bool ConnectedShown = false;
};

}  // namespace zr
