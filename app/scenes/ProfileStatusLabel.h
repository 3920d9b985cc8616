#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Shows on a label which profile is signed in and how many of its trophies it has won, so a desktop
// run shows the profile that the start-up restored or that was just created. It stands until the
// home page's profile views exist.
class ProfileStatusLabel : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RichTextLabel> label;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ProfileStatusLabel, fields)

 protected:
  void OnUpdate() override;

 private:
  std::string shown_;
};

}  // namespace quor
