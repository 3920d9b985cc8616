#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace quor {

// Base of the views that show the content of one localization key and show it anew whenever the
// language changes. A blank key (empty or white space) shows nothing: the view is left as it is.
class LocalizeBase : public engine::Component {
 public:
  struct Fields {
    std::string localizationKey;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(LocalizeBase, fields)

  // Stores the key, then shows its content unless it is blank.
  virtual void UpdateLocalizationKey(const std::string& key);
  // Shows the key's content unless it is blank.
  void UpdateLocalizationIfNeeded();
  // Shows the current key's content on the target.
  virtual void UpdateLocalization() = 0;

 protected:
  // Start-up, after every component of the scene has woken up: BeginLocalization.
  void OnStart() override;
  // Stops following language changes.
  void OnDestroy() override;

  // Start-up step: shows the key's content unless it is blank, then follows language changes.
  virtual void BeginLocalization();

 private:
  void OnLanguageChanged();

  // The manager this view follows, so that it unsubscribes from the one it subscribed to.
  engine::Ref<engine::Component> manager_;
};

}  // namespace quor
