#pragma once

#include "app/foundation/binding/BindableSingleton.h"
#include "app/shell/home/MenuSections.h"

namespace quor {

// The home page's manager, as far as the profiles need it: the section it shows. Views of the
// sections follow CurrentSection.
class MainPageManager : public Lumard::Binding::BindableSingleton<MainPageManager> {
 public:
  MenuSections CurrentSection() const { return currentSection_; }

  // Shows a section: sets CurrentSection (announced only when it changes), then lets the profile
  // manager show its button on the Home and GamesSelection sections and hide it on the others.
  void SetSection(MenuSections section);

  ENGINE_DESCRIBED(MainPageManager)

 private:
  MenuSections currentSection_ = MenuSections::Home;
};

}  // namespace quor
