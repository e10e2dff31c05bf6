#pragma once
// The services the game calls, handed to the runtime at start. Each is an interface with an
// embedded implementation and a test one; a phone build swaps in its own.
// A null service means "not available in this run"; callers check.

namespace zr {

class Preferences;
class CloudDatabase;
class AudioDevice;
class Network;
class Application;
class PointerInput;
class AdService;
class RandomSource;
class AccountSignIn;
class Authentication;
class ScreenCapture;
class Clipboard;
class ShareBridge;
class PictureStore;

struct Services {
  Preferences* Prefs = nullptr;
  CloudDatabase* Cloud = nullptr;
  AudioDevice* Audio = nullptr;
  Network* Net = nullptr;         // reachability, web requests, the internet probe
  Application* App = nullptr;     // links and quitting
  PointerInput* Input = nullptr;  // pointer events and the touch list; set by the backend
  AdService* Ads = nullptr;
  RandomSource* Random = nullptr;    // every random draw of the run
  AccountSignIn* SignIn = nullptr;   // the account sign-in provider
  Authentication* Auth = nullptr;    // checks the provider's ID tokens
  ScreenCapture* Capture = nullptr;  // the screen as a picture; set by the backend
  Clipboard* Copy = nullptr;         // the desktop's clipboard; set by the backend
  ShareBridge* Share = nullptr;      // hands a picture and a text to the device's sharing
  PictureStore* Pictures = nullptr;  // pictures decoded at run time (profile pictures)
};

}  // namespace zr
