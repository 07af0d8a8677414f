// The support mode's service test panel.
#include "game/top/support/support_facebook_dialog.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screenshot.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_social.h"
#include "game/top/support/support_layout.h"
#include "services/json.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kLogArea = "[support.services] ";

// The panel's buttons: layout entry, text and handler, in rows by service.
struct TestButton {
  // One id serves three times: as the key of the entry below "buttons" in the layout, as the
  // widget's id and as the panel's field.
  const char* id;
  const char* text;
  // A plain function pointer is enough because the lambdas below capture nothing; the panel is
  // passed in at the tap. This also lets the whole table be a compile-time constant.
  void (*tap)(SupportFacebookDialog&);
};

constexpr TestButton kButtons[] = {
    {"facebook_init_btn", "Facebook init", [](SupportFacebookDialog& d) { d.OnFacebookInit(); }},
    {"facebook_login_btn", "Facebook login", [](SupportFacebookDialog& d) { d.OnFacebookLogin(); }},
    {"facebook_logout_btn", "Facebook logout",
     [](SupportFacebookDialog& d) { d.OnFacebookLogout(); }},
    {"send_screenshot_btn", "Send Screenshot",
     [](SupportFacebookDialog& d) { d.OnSendScreenshot(); }},
    {"post_btn", "Post", [](SupportFacebookDialog& d) { d.OnPost(); }},
    {"gc_init_btn", "gc_init", [](SupportFacebookDialog& d) { d.OnGameCenterInit(); }},
    {"gc_achiv_1_btn", "GC Achiv. 1",
     [](SupportFacebookDialog& d) { d.OnGameCenterAchievement(1); }},
    {"gc_achiv_2_btn", "GC Achiv. 2",
     [](SupportFacebookDialog& d) { d.OnGameCenterAchievement(2); }},
    {"gc_achiv_3_btn", "GC Achiv. 3",
     [](SupportFacebookDialog& d) { d.OnGameCenterAchievement(3); }},
    {"twit_btn", "twit", [](SupportFacebookDialog& d) { d.OnTwit(); }},
    {"twit_link_btn", "twit link", [](SupportFacebookDialog& d) { d.OnTwitLink(); }},
    {"follow_btn", "follow", [](SupportFacebookDialog& d) { d.OnFollow(); }},
    {"in_app_init_btn", "in_app_init", [](SupportFacebookDialog& d) { d.OnInAppInit(); }},
    {"in_app_destroy_btn", "in_app_destroy", [](SupportFacebookDialog& d) { d.OnInAppDestroy(); }},
    {"in_app_purchase_btn", "in_app_purchase",
     [](SupportFacebookDialog& d) { d.OnInAppPurchase(); }},
};

// The panel while it lives, for the answers of the services, which come on later frames.
std::weak_ptr<SupportFacebookDialog> WeakOf(SupportFacebookDialog& dialog) {
  // A waiting answer must not keep the panel alive, nor reach it once it is gone. Each handler
  // locks the pointer and drops the answer when that fails. The panel must already be held by a
  // shared pointer here, so this cannot be used in the constructor.
  return std::static_pointer_cast<SupportFacebookDialog>(dialog.SharedSelf());
}

// Logs the outcome and the store's past purchases; what the purchase credits is the game's own
// crediting's business.
void LogPurchase(const std::string& product_id, const std::string& state) {
  engine::WriteLog("Purchased: " + product_id + " " + state);
  engine::WriteLog("purchases:");
  // The whole list of past purchases is written again at each outcome, not just the new one.
  for (const services::StorePurchaseRecord& p : services::Store().PastPurchases())
    engine::WriteLog("purchase {" + FormatNumber14(p.time) + " - " + p.product_id + " " + p.info +
                     "}");
}

}  // namespace

SupportFacebookDialog::SupportFacebookDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetOrder(kOrder);
}

std::shared_ptr<SupportFacebookDialog> SupportFacebookDialog::Make() {
  return engine::MakeDialog<SupportFacebookDialog>(std::string(kDialogId));
}

SupportFacebookDialog* SupportFacebookDialog::Open(engine::Widget* owner) {
  if (owner == nullptr) [[unlikely]]
    FailAssertion();
  // The owner's field decides whether a panel exists: a second call finds the first panel there
  // and only opens it again.
  auto* panel = owner->GetField<SupportFacebookDialog>(kOwnerField);
  if (!panel) {
    std::shared_ptr<SupportFacebookDialog> made = Make();
    made->AttachTo(*owner);
    // The field shares ownership of the panel, so the raw pointer taken next stays valid after the
    // local shared pointer ends.
    owner->SetField(kOwnerField, made);
    panel = made.get();
  }
  panel->Open();
  return panel;
}

std::string SupportFacebookDialog::FeedDescription() {
  TableRef feed = Table::New();
  feed->Set("name", "Quill Marsh");
  feed->Set("description", "Find the hidden things of a whole town.");
  feed->Set("caption", "A support test post");
  feed->Set("picture", "https://content.zqe-games.example/quillmarsh/icon.png");
  feed->Set("link", "https://zqe-games.example/quillmarsh");
  feed->Set("message", "Testing the Facebook feed of Quill Marsh.");
  return services::json::Encode(Value(feed));
}

void SupportFacebookDialog::Create() {
  ScriptBaseDialog::Create();
  UI::Create(this, RequireUnit(kLayoutUnit));
}

// Entries that get extra keys are deep copied first, so the layout description stays as it was
// loaded; the backdrop and close button entries are only read. Each widget's rect is then set
// again through SupportLayout, which fits the design position to the screen.
void SupportFacebookDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  const TableRef back = TableOrEmpty(desc, "back_img");
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back))
      ->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));
  const TableRef close = TableOrEmpty(desc, "close_btn");
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { OnCloseBtnClick(); }))
      ->SetRect(SupportLayout::AtRightEdge(LayoutFields::RectAt(close)));
  TableRef status = DeepCopy(TableOrEmpty(desc, "status_lbl"));
  status->Set("text", "Facebook: not initialized");
  status->Set("font", "all_black_normal_055_fnt");
  status->Set("alignment", "LEFT|MIDDLE");
  // SetStatus and status() use this pointer without a test, so neither may be called before the
  // panel is built.
  status_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "status_lbl", status));
  status_lbl_->SetRect(SupportLayout::Centred(LayoutFields::RectAt(status)));

  const TableRef buttons = TableOrEmpty(desc, "buttons");
  // The order here is only the order of creation. Where a button stands comes from its rect in the
  // layout.
  for (const TestButton& b : kButtons) {
    TableRef entry = DeepCopy(TableOrEmpty(buttons, b.id));
    entry->Set("text", b.text);
    // Sprites, font and alignment are the same for each button and replace whatever the layout
    // entry holds, so a change here changes them all.
    entry->Set("sprites",
               Table::List({Value("big_green_btn_down_spr"), Value("big_green_btn_down_spr"),
                            Value("big_green_btn_up_spr"), Value("big_green_btn_up_spr"),
                            Value("big_green_btn_down_spr")}));
    entry->Set("font",
               Table::List({Value("all_white_normal_04_fnt"), Value("all_black_normal_04_fnt"),
                            Value(Table::List({Value(1), Value(1)}))}));
    entry->Set("alignment", "CENTER|MIDDLE");
    // The local lets the closure keep the function pointer itself, by value, rather than the
    // loop's reference.
    auto tap = b.tap;
    GUICreator::KeepAsField(
        *this,
        GUICreator::AddButton(this, b.id, entry,
                              [this, tap](engine::Widget*, const engine::Event&) { tap(*this); }))
        ->SetRect(SupportLayout::Centred(LayoutFields::RectAt(entry)));
  }
}

const std::string& SupportFacebookDialog::status() const {
  return status_lbl_->text();
}

void SupportFacebookDialog::SetStatus(std::string text) {
  // Each status also goes to the log, as in "[support.services] Facebook: logout". The log line is
  // built first because the next line moves the text away.
  engine::WriteLog(kLogArea + text);
  status_lbl_->SetText(std::move(text));
}

// ---- Facebook

void SupportFacebookDialog::OnFacebookInit() {
  services::Facebook().Init(kTestAppId);
  // The text is set at once after the call, without waiting for an answer.
  SetStatus("Facebook: initialized");
}

void SupportFacebookDialog::OnFacebookLogin() {
  // The flag of the answer is not read; the bridge is asked for its login state when the answer
  // arrives, and that decides the text.
  services::Facebook().Login([self = WeakOf(*this)](bool) {
    if (auto panel = self.lock())
      panel->SetStatus(services::Facebook().IsLoggedIn() ? "Facebook: loggined"
                                                         : "Facebook: login failed");
  });
}

void SupportFacebookDialog::OnFacebookLogout() {
  // The status changes when the answer comes, not at the tap, and the flag of the answer is not
  // read.
  services::Facebook().RequestLogout([self = WeakOf(*this)](bool) {
    if (auto panel = self.lock()) panel->SetStatus("Facebook: logout");
  });
}

void SupportFacebookDialog::OnSendScreenshot() {
  // Without a login nothing is captured or sent; only the status changes.
  if (!services::Facebook().IsLoggedIn()) return SetStatus("Facebook: not conencted");
  services::SocialPost post;
  post.kind = "photo";
  post.text = kScreenshotMessage;
  // If the image cannot be encoded the picture is an empty string, and the post is still handed to
  // the bridge.
  post.picture_png = engine::TakeScreenshot().EncodePng().value_or("");
  services::Facebook().Post(
      std::move(post), [self = WeakOf(*this)](bool posted, const std::string&) {
        if (auto panel = self.lock())
          panel->SetStatus(posted ? "Facebook: upload done" : "Facebook: upload failed");
      });
}

void SupportFacebookDialog::OnPost() {
  if (!services::Facebook().IsLoggedIn()) return SetStatus("Facebook: not conencted");
  services::SocialPost post;
  post.kind = "feed";
  // For this kind of post the text field carries the whole JSON object, not a plain message.
  post.text = FeedDescription();
  services::Facebook().Post(
      std::move(post), [self = WeakOf(*this)](bool posted, const std::string&) {
        if (auto panel = self.lock())
          panel->SetStatus(posted ? "Facebook: post done" : "Facebook: post failed");
      });
}

// ---- the game service

void SupportFacebookDialog::OnGameCenterInit() {}

void SupportFacebookDialog::OnGameCenterAchievement(int number) {
  // The number counts from 1 and the arrays from 0, so this test also guards both lookups below.
  // Number 2 takes index 1: "achievement_level_up_02" at 75 percent.
  if (number < 1 || number > 3) return;
  const char* key = kTestAchievementKeys[number - 1];
  // The key is the game's own name and the store variant supplies the id for it. Where it has
  // none, the key is logged and nothing is submitted.
  const std::optional<std::string> id = StoreInfo::AchievementId(key);
  if (!id) {
    engine::WriteLog(std::string(kLogArea) + "the store variant has no game-service id for " + key);
    return;
  }
  // The answer only writes to the log and captures nothing of the panel, so it may arrive after
  // the panel has gone.
  services::GameServices().SubmitAchievement(
      *id, kTestAchievementPercents[number - 1], [](const std::string& achievement, bool ok) {
        engine::WriteLog(std::string(kLogArea) + "achievement " + achievement +
                         (ok ? " submitted" : " not taken"));
      });
}

// ---- Twitter

void SupportFacebookDialog::Tweet(const std::string& text, const std::string& link) {
  services::SocialPost post;
  post.kind = "tweet";
  post.text = text;
  post.link = link;
  // The outcome goes to the log and not to the status line, so no pointer to the panel is needed.
  services::Twitter().Post(std::move(post), [](bool posted, const std::string& info) {
    engine::WriteLog(std::string(kLogArea) + (posted ? "tweet posted" : "tweet failed: " + info));
    // A posted test tweet also sets the user's Twitter post date, as part of the profile; a failed
    // one leaves it alone.
    if (posted) User::setTwitterPostDate();
  });
}

void SupportFacebookDialog::OnTwit() {
  Tweet(kFirstTweet, "");
}

void SupportFacebookDialog::OnTwitLink() {
  Tweet(kSecondTweet, Utils::GetSocialPostUrl());
}

void SupportFacebookDialog::OnFollow() {
  // The answer is dropped, so neither the status line nor the log shows the outcome.
  services::Twitter().Follow(kFollowAccount, [](bool) {});
}

// ---- the store

void SupportFacebookDialog::OnInAppInit() {
  // The logger comes first and hands every outcome on to the game's own crediting, so a
  // purchase that completes while the panel is open is credited once, as any purchase.
  services::PurchaseCallback crediting = User::PurchaseCrediting();
  // The logger wraps a crediting callback fetched anew, not the callback the store holds now. A
  // second tap therefore replaces the first logger instead of nesting in it, and a purchase is
  // still logged and credited once. The closure owns its copy of the crediting and does not refer
  // to the panel.
  services::Store().SetPurchaseCallback([crediting](const std::string& product_id, double checksum,
                                                    const std::string& state,
                                                    const std::string& info) {
    LogPurchase(product_id, state);
    crediting(product_id, checksum, state, info);
  });
  // Tells RestoreGamePurchaseCallback that there is something to put back.
  logger_installed_ = true;
  // The store starts after the callback is set, so an outcome it reports while starting already
  // passes through the logger.
  services::Store().Start();
}

void SupportFacebookDialog::OnInAppDestroy() {
  // The purchase callback and its flag are left as they are; the game's callback returns when the
  // panel closes.
  services::Store().Shutdown();
}

void SupportFacebookDialog::OnInAppPurchase() {
  const std::optional<std::string> product = StoreInfo::ProductId(kTestPurchaseKey);
  if (!product) {
    engine::WriteLog(std::string(kLogArea) + "the store variant sells no " + kTestPurchaseKey);
    return;
  }
  // The call returns no outcome here. It comes through the store's purchase callback, so it is
  // logged by the panel only if "in_app_init" was tapped before.
  services::Store().Purchase(*product, kTestPayload, "Regular");
}

void SupportFacebookDialog::RestoreGamePurchaseCallback() {
  // Closing a panel that never installed the logger leaves the store's callback untouched, and a
  // second close does nothing because the flag is cleared below.
  if (!logger_installed_) return;
  services::Store().SetPurchaseCallback(User::PurchaseCrediting());
  logger_installed_ = false;
}

void SupportFacebookDialog::OnCloseBtnClick() {
  Close();
}

// The callback is restored here and not in the close button's handler, so that a close by another
// path restores it as well.
void SupportFacebookDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  RestoreGamePurchaseCallback();
}

}  // namespace qm
