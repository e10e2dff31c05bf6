/*
 * Keeps the form in step with the LocalProfiles service. Each frame Update asks whether the
 * service wants an answer and opens or closes Form to match. The button handlers only pass the
 * choice, the new profile or the cancel to the service; they never close the form themselves,
 * since it disappears once FormRequested turns false.
 */
#include "account/LocalSignInForm.h"

#include "account/GoogleSignInDemo.h"
#include "account/LogManager.h"
#include "account/UIManager.h"
#include "platform/identity/LocalProfiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

constexpr std::string_view kCheckTheFields =
    "تحقق من الاسم والبريد الإلكتروني";  // check the name and the e-mail

}  // namespace

std::span<const Operation> LocalSignInForm::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(LocalSignInForm, ChooseProfile1), ZR_OPERATION(LocalSignInForm, ChooseProfile2),
      ZR_OPERATION(LocalSignInForm, ChooseProfile3), ZR_OPERATION(LocalSignInForm, ChooseProfile4),
      ZR_OPERATION(LocalSignInForm, CreateProfile),  ZR_OPERATION(LocalSignInForm, Cancel),
  };
  return kOperations;
}

LocalProfiles* LocalSignInForm::Service() const {
  // Null when the run's sign-in service is of another kind; the form then stays closed and its
  // buttons do nothing.
  return dynamic_cast<LocalProfiles*>(runtime().services().SignIn);
}

void LocalSignInForm::Start() {
  if (Form) Form->SetActive(false);
  if (Spinner) Spinner->SetActive(false);
}

void LocalSignInForm::Update() {
  LocalProfiles* service = Service();
  const bool asking = service && service->FormRequested();
  // Open runs only on the change from hidden to shown, so it does not clear the fields while the
  // player types.
  if (Form && asking && !Form->ActiveSelf()) Open(*service);
  if (Form && !asking && Form->ActiveSelf()) Form->SetActive(false);
  // A sign-in is also pending while the form is open, but then the player is the one to act, so
  // the spinner stays hidden.
  if (Spinner) Spinner->SetActive(SignInFlow && SignInFlow->Waiting() && !asking);
}

// Form must be set; Update checks it before calling.
void LocalSignInForm::Open(const LocalProfiles& service) {
  const auto& profiles = service.Profiles();
  // The last profiles of the list are shown. With four buttons and six profiles FirstShown is 2,
  // and Choose(0) picks profile 2. The comparison keeps the unsigned subtraction from wrapping
  // when there are fewer profiles than buttons.
  FirstShown = profiles.size() > kProfileButtons ? profiles.size() - kProfileButtons : 0;
  for (std::size_t i = 0; i < kProfileButtons; ++i) {
    const std::size_t at = FirstShown + i;
    const bool shown = at < profiles.size();
    if (ProfileButtons[i]) ProfileButtons[i]->gameObject().SetActive(shown);
    if (ProfileCaptions[i])
      ProfileCaptions[i]->Value = shown ? profiles[at].DisplayName : std::string();
  }
  if (NameField) NameField->SetText("");
  if (EmailField) EmailField->SetText("");
  Form->SetActive(true);
  if (Panels) {
    if (profiles.empty()) {
      Panels->OpenRegistrationPanel();
    } else {
      Panels->OpenLoginPanel();
    }
  }
}

void LocalSignInForm::Choose(std::size_t button) {
  if (LocalProfiles* service = Service()) service->Choose(FirstShown + button);
}

void LocalSignInForm::CreateProfile() {
  LocalProfiles* service = Service();
  if (!service || !NameField || !EmailField) return;
  if (!service->Create(NameField->Value(), EmailField->Value()))
    LogManager::ShowWarning(ShapeArabic(kCheckTheFields));
}

void LocalSignInForm::Cancel() {
  if (LocalProfiles* service = Service()) service->Cancel();
}

}  // namespace zr
