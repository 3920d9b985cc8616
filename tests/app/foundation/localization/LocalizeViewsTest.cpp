/*
 * Checks the views that put localized texts and sprites on labels and images. A view with a fixed
 * key looks it up when it starts and again on each language change, through its subscription to
 * the manager. A bound view takes its key from a property and looks it up when that property
 * changes. The manager is awake before any view is made, and a step is needed before a new view
 * shows its key.
 */
#include "app/foundation/localization/BoundLocalizedText.h"
#include "app/foundation/localization/LocalizeStyledText.h"
#include "app/foundation/localization/LocalizeUIImage.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "tests/app/foundation/binding/BindingFixtures.h"
#include "tests/app/foundation/localization/LocalizationFixture.h"

namespace localization_tests {
namespace {

using binding_fixtures::Profile;

std::shared_ptr<engine::Sprite> SpriteOf(engine::Color color, const char* name) {
  return engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, color), {}, name);
}

// The Localization fixture with sprites in the asset tables and the manager awake (in Italian).
class LocalizeViews : public Localization {
 protected:
  // The member initialisers have made both banners by now. The tables are filled before the
  // manager wakes, and english.banner goes into English alone so that a lookup in Italian has to
  // fall back.
  LocalizeViews() {
    english->localizedAssets.push_back(quor::LocalizedAsset::Of("banner", englishBanner));
    english->localizedAssets.push_back(quor::LocalizedAsset::Of("english.banner", englishBanner));
    italian->localizedAssets.push_back(quor::LocalizedAsset::Of("banner", italianBanner));
    manager = &Wake();
  }

  engine::SceneObject& Rect(const char* name) {
    return engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
  }

  // A label with a localizing component for `key`, started.
  std::pair<engine::RichTextLabel*, quor::LocalizeStyledText*> Label(const std::string& key,
                                                                     const std::string& shown = "as built") {
    auto& object = Rect("label");
    // The text is set before the localizing view is added, so a test can tell a label left alone
    // from one the view has written.
    auto& label = object.AddComponent<engine::RichTextLabel>([&](auto& l) { l.Text(shown); });
    auto& view = object.AddComponent<quor::LocalizeStyledText>([&](auto& v) { v.fields.localizationKey = key; });
    return {&label, &view};
  }

  std::shared_ptr<engine::Sprite> englishBanner = SpriteOf(engine::Color(1, 0, 0, 1), "en");
  std::shared_ptr<engine::Sprite> italianBanner = SpriteOf(engine::Color(0, 1, 0, 1), "it");
  quor::LocalizationManager* manager = nullptr;
};

TEST_F(LocalizeViews, LabelsAndImagesShowTheirKeyAtStartUpAndFollowALanguageChangeInTheSameFrame) {
  auto [label, view] = Label("hello");
  auto& imageObject = Rect("image");
  auto& image = imageObject.AddComponent<engine::Image>();
  imageObject.AddComponent<quor::LocalizeUIImage>([](auto& v) { v.fields.localizationKey = "banner"; });
  // The view finds its label as soon as it is added, but the key is applied only when the view
  // starts, in the step below.
  EXPECT_EQ(view->TextMesh(), label);
  EXPECT_EQ(label->Text(), "as built");
  player.Step();
  EXPECT_EQ(label->Text(), "Ciao");
  EXPECT_EQ(image.Sprite(), italianBanner);

  // The frame number is kept to show that both views were updated inside SetLanguage, with no step
  // in between.
  int64_t frame = engine::Time::FrameCount();
  manager->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(label->Text(), "Hello");
  EXPECT_EQ(image.Sprite(), englishBanner);
  EXPECT_EQ(engine::Time::FrameCount(), frame);

  // A key that the current language lacks falls back; one without a sprite clears the image.
  manager->SetLanguage(SystemLanguage::Italian);
  imageObject.GetComponent<quor::LocalizeUIImage>()->UpdateLocalizationKey("english.banner");
  EXPECT_EQ(image.Sprite(), englishBanner);
  // The flag entries are Pictures and not sprites, so the lookup gives none and the image is
  // cleared.
  imageObject.GetComponent<quor::LocalizeUIImage>()->UpdateLocalizationKey("flag");
  EXPECT_EQ(image.Sprite(), nullptr);
}

TEST_F(LocalizeViews, ABlankKeyLeavesTheViewAsItIsAtStartUpOnLanguageChangesAndWhenSetByCode) {
  // White space counts as blank too, including the tab with a no-break space.
  for (const char* blank : {"", " ", "\t\u00A0"}) {
    SCOPED_TRACE(blank);
    auto [label, view] = Label(blank);
    player.Step();
    EXPECT_EQ(label->Text(), "as built");
    manager->SetLanguage(SystemLanguage::English);
    // Going back to Italian also restores the language that the next round expects.
    manager->SetLanguage(SystemLanguage::Italian);
    EXPECT_EQ(label->Text(), "as built");
    view->UpdateLocalizationKey("hello");
    EXPECT_EQ(label->Text(), "Ciao");
    view->UpdateLocalizationKey(blank);
    // The blank key is stored even though the label keeps its last text, so later updates have
    // nothing to look up.
    EXPECT_EQ(view->fields.localizationKey, blank);
    EXPECT_EQ(label->Text(), "Ciao");
    view->UpdateLocalizationIfNeeded();
    EXPECT_EQ(label->Text(), "Ciao");
  }
  // A blank key is never looked up: a lookup would have failed and logged a warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(LocalizeViews, ADestroyedViewNoLongerFollowsTheLanguageAndAViewWithoutTargetWarns) {
  auto [label, view] = Label("hello");
  player.Step();
  // The count is taken after the step, when the view is already subscribed.
  size_t followers = manager->OnLanguageChanged().SubscriberCount();
  engine::Destroy(*view);
  // Only the view is destroyed, not its label, and the subscription ends at once without a step.
  EXPECT_EQ(manager->OnLanguageChanged().SubscriberCount(), followers - 1);
  manager->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(label->Text(), "Ciao");

  auto& bare = Rect("bare");
  auto& orphan = bare.AddComponent<quor::LocalizeStyledText>([](auto& v) { v.fields.localizationKey = "hello"; });
  player.Step();
  EXPECT_EQ(orphan.TextMesh(), nullptr);
  EXPECT_TRUE(log.HasWarning("has no rich-text label to show the text of its key."));
  // A view without a label still gets the announcement and must get through it.
  manager->TriggerLanguageChanged();
}

TEST_F(LocalizeViews, ABoundKeyShowsItsTextAndOnlyATextValueIsTakenAsAKey) {
  // Both settings behave alike for text keys and differ only when the value is no text.
  for (bool emptyOnNull : {false, true}) {
    SCOPED_TRACE(emptyOnNull);
    auto profile = std::make_shared<Profile>("bye");
    auto& object = Rect("bound");
    auto& label = object.AddComponent<engine::RichTextLabel>();
    auto& view = object.AddComponent<quor::BoundLocalizedText>([&](auto& v) {
      v.binding.bindingTarget = Lumard::Binding::Data::BindingTarget(engine::Value::Of(profile), "Name");
      v.binding.emptyOnNull = emptyOnNull;
    });
    player.Step();
    EXPECT_EQ(label.Text(), "Arrivederci");
    // The change of the property reaches the label at once. The key is missing in Italian, so the
    // English text appears.
    profile->Name("only.english");
    EXPECT_EQ(label.Text(), "Only in English");
    // Bound labels do not follow language changes.
    manager->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(label.Text(), "Only in English");
    // The second round expects Italian again.
    manager->SetLanguage(SystemLanguage::Italian);
    // A number is no key.
    view.SetBindingTarget(Lumard::Binding::Data::BindingTarget(engine::Value::Of(profile), "Level"));
    // The number is treated like a missing value: with emptyOnNull the label is emptied, otherwise
    // it keeps its last text.
    EXPECT_EQ(label.Text(), emptyOnNull ? "" : "Only in English");
  }
}

}  // namespace
}  // namespace localization_tests
