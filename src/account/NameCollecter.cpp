/*
 * Writes the stored user name followed by the greeting into its own label at each enable; without
 * a Persistent instance the greeting stands alone.
 */
#include "account/NameCollecter.h"

#include "account/Account_Manager.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {

void NameCollecter::OnEnable() {
  Text* label = GetComponent<Text>();
  if (!label) return;
  const std::string name = Persistent::instance ? Persistent::instance->UserName : std::string();
  label->Value = name + std::string(Account_Manager::kGreeting);
}

}  // namespace zr
