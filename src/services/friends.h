// The Kithaven friends service: started from a configuration folder, it reports a first
// connection state and keeps the player's account (name, e-mail, tester mark), friends, gifts,
// help requests, the cloud save, an opaque in-game payload, purchase payloads, visits and the
// server clock. It answers through the handlers the game registers, always on a later frame.
// Folders it hands over (a cloud save, a friend's save) lie inside HandOverFolder().
//
// What it hands over to the player (an accepted gift, a friend's help, a friend's visit action)
// comes with a receipt and stays the player's to take: it is handed over again at every start
// until the game confirms its receipt, which the game does once its save holds what it credited.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::services {

inline constexpr int kConnectionConnected = 0;
inline constexpr int kConnectionNetworkError = 1;

struct ServerTimeResponse {
  int code = 0;  // 0 success, above 0 a failure
  std::string status;
};
// The response and the server's time in seconds on the device clock's scale (0 or less: unknown).
using ServerTimeCallback = std::function<void(const ServerTimeResponse&, double)>;

// The kind of a player as the service sees it from the signed-in account.
enum class FriendType { Unknown, Actual, Daily, Inbox, Outbox };

struct FriendData {
  std::string name;
  std::string nick;
  FriendType type = FriendType::Unknown;
};

// An action a friend did in the player's town.
struct ReceivedAction {
  std::string payload;    // "FriendActionLocation:SomeLocation"
  std::string sender_id;  // the friend's player id
  std::string receipt;    // what the game confirms once its save holds the action
};

// The receipts the service recorded as taken (none when it could not).
using ConfirmCallback = std::function<void(const std::vector<std::string>& confirmed)>;

struct SendResponse {
  int code = 0;  // 0 success
  std::string status;
};

// The game's handlers, one per registration of the service.
struct FriendsHandlers {
  std::function<void(const std::string& gift_id, const std::string& receipt)> gift_accepted;
  std::function<void(const std::string& friend_id, const std::string& item_id,
                     const std::string& receipt)>
      help_request_confirmed;
  std::function<void(double count)> message_count_changed;
  std::function<void()> player_changing;
  std::function<void()> player_login;
  std::function<void()> closed;
  std::function<void(const std::string& folder)> ingame_data_conflicted;
  // 1 not handled, 0 refused, -1 accepted (CompleteApplyIngameData follows).
  std::function<int(const std::string& folder)> apply_ingame_data;
  std::function<void(const std::string& folder)> reset_ingame_data;
  std::function<void()> sync_ingame_data;
  std::function<void(int state)> connection_state_changed;
  std::function<void(const std::string& item_id, double count)> help_request_item_count;
  std::function<void(const std::string& item_id, double quantity)> gift_count_changed;
  std::function<void(const std::string& item_id)> show_adviser;
  std::function<void()> go_to_bank;
  std::function<void(const std::string& player_id, const std::string& folder,
                     const std::vector<std::string>& actions)>
      visit_friend;
  std::function<void(const std::vector<ReceivedAction>& actions)> receive_visit_actions;
  std::function<void(const SendResponse& response)> visit_actions_sent;
  std::function<void(const std::string& recipient_id, const std::string& gift_id)> gift_sent;
  std::function<void(const std::string& item_id)> help_request_sent;
  std::function<void(const std::string& popup_id)> show_popup;
  std::function<void(const std::string& tab_id)> show_tab;
  std::function<void()> begin_recreation;
  std::function<void()> finish_recreation;
  std::function<void(const std::string& id, double amount)> resource_count_changed;
  std::function<void(const std::string& payload)> restore_purchase;
  std::function<void()> focus_gain;
  // The signed-in player's tester mark changed.
  std::function<void()> tester_changed;
};

class FriendsService {
 public:
  virtual ~FriendsService() = default;

  // Starts the service from a configuration folder; true when started.
  virtual bool Init(const std::string& folder) = 0;
  virtual void Destroy() = 0;
  virtual bool IsStarted() const = 0;
  virtual void EnableVisitFriend(bool enabled) = 0;

  // The registrations; each replaces the handler before it, none clears it.
  void SetOnGiftAccepted(std::function<void(const std::string&, const std::string&)> fn) {
    handlers_.gift_accepted = std::move(fn);
  }
  void SetOnHelpRequestConfirmed(
      std::function<void(const std::string&, const std::string&, const std::string&)> fn) {
    handlers_.help_request_confirmed = std::move(fn);
  }
  void SetOnMessageCountChanged(std::function<void(double)> fn) {
    handlers_.message_count_changed = std::move(fn);
  }
  void SetOnPlayerChanging(std::function<void()> fn) { handlers_.player_changing = std::move(fn); }
  void SetOnPlayerLogin(std::function<void()> fn) { handlers_.player_login = std::move(fn); }
  void SetOnKithavenClosedCallback(std::function<void()> fn) { handlers_.closed = std::move(fn); }
  void SetOnIngameDataConflicted(std::function<void(const std::string&)> fn) {
    handlers_.ingame_data_conflicted = std::move(fn);
  }
  void SetOnApplyIngameData(std::function<int(const std::string&)> fn) {
    handlers_.apply_ingame_data = std::move(fn);
  }
  void SetOnResetIngameData(std::function<void(const std::string&)> fn) {
    handlers_.reset_ingame_data = std::move(fn);
  }
  void SetOnSyncIngameData(std::function<void()> fn) { handlers_.sync_ingame_data = std::move(fn); }
  void SetOnConnectionStateChanged(std::function<void(int)> fn) {
    handlers_.connection_state_changed = std::move(fn);
  }
  void SetOnChangeHelpRequestItemCount(std::function<void(const std::string&, double)> fn) {
    handlers_.help_request_item_count = std::move(fn);
  }
  void SetOnGiftCountChangedCallback(std::function<void(const std::string&, double)> fn) {
    handlers_.gift_count_changed = std::move(fn);
  }
  void SetShowAdviserCallback(std::function<void(const std::string&)> fn) {
    handlers_.show_adviser = std::move(fn);
  }
  void SetOnGoToBankCallback(std::function<void()> fn) { handlers_.go_to_bank = std::move(fn); }
  void SetOnVisitFriendCallback(
      std::function<void(const std::string&, const std::string&, const std::vector<std::string>&)>
          fn) {
    handlers_.visit_friend = std::move(fn);
  }
  void SetOnReceiveVisitActionsCallback(
      std::function<void(const std::vector<ReceivedAction>&)> fn) {
    handlers_.receive_visit_actions = std::move(fn);
  }
  void SetOnVisitActionsSentCallback(std::function<void(const SendResponse&)> fn) {
    handlers_.visit_actions_sent = std::move(fn);
  }
  void SetOnGiftSentCallback(std::function<void(const std::string&, const std::string&)> fn) {
    handlers_.gift_sent = std::move(fn);
  }
  void SetOnHelpRequestSentCallback(std::function<void(const std::string&)> fn) {
    handlers_.help_request_sent = std::move(fn);
  }
  void SetOnShowPopupCallback(std::function<void(const std::string&)> fn) {
    handlers_.show_popup = std::move(fn);
  }
  void SetOnShowTabCallback(std::function<void(const std::string&)> fn) {
    handlers_.show_tab = std::move(fn);
  }
  void SetOnServiceBeginRecreationCallback(std::function<void()> fn) {
    handlers_.begin_recreation = std::move(fn);
  }
  void SetOnServiceFinishRecreationCallback(std::function<void()> fn) {
    handlers_.finish_recreation = std::move(fn);
  }
  void SetOnResourceCountChangedCallback(std::function<void(const std::string&, double)> fn) {
    handlers_.resource_count_changed = std::move(fn);
  }
  void SetOnRestorePurchaseCallback(std::function<void(const std::string&)> fn) {
    handlers_.restore_purchase = std::move(fn);
  }
  void SetOnFocusGainCallback(std::function<void()> fn) { handlers_.focus_gain = std::move(fn); }
  void SetOnTesterChangedCallback(std::function<void()> fn) {
    handlers_.tester_changed = std::move(fn);
  }
  const FriendsHandlers& handlers() const { return handlers_; }

  // The player: empty texts when unknown or not started; what the service last knew when it
  // cannot be asked now.
  virtual std::string GetPlayerName() const = 0;
  virtual std::string GetPlayerEmail() const = 0;
  virtual bool IsCurrentPlayerTester() const = 0;
  virtual int GetFriendCount() const = 0;
  // Any id gives a record; an unknown one has the type Unknown.
  virtual FriendData GetFriendData(const std::string& id) const = 0;

  virtual std::string GetIngameDataPayload() const = 0;
  virtual void SetIngameDataPayload(const std::string& payload) = 0;
  virtual void MergeIngameDataPayload(const std::string& payload) = 0;
  // Uploads the bytes of a save as the account's cloud save: the game hands over what it wrote,
  // so nothing is read back from the disk. The answer is a text to log.
  virtual std::string SetIngameData(std::shared_ptr<const std::string> save) = 0;
  // Starts a save sync; its end comes through the sync handler. False when not started.
  virtual bool SyncIngameData() = 0;
  virtual void CompleteApplyIngameData(bool ok) = 0;
  virtual void SetIngameStat(const std::string& name, double value) = 0;

  // Records what the receipts stand for as taken by the signed-in player, so that it is not handed
  // over again; the callback gets the receipts recorded, on a later frame.
  virtual void ConfirmReceipts(const std::vector<std::string>& receipts, ConfirmCallback done) = 0;

  // Keeps a purchase payload ("product|checksum|info"), once however often it is kept;
  // RestorePurchases hands each kept one to the restore handler, on later frames.
  virtual void Purchase(const std::string& payload) = 0;
  virtual void RestorePurchases() = 0;

  // Counts the service's panel shows; accepted at any time, started or not.
  virtual void SetResourceItemCount(const std::string& id, double count) = 0;
  virtual void SetConsumableGiftItemCount(const std::string& id, double count) = 0;
  virtual void SetGiftItemLocked(const std::string& id, bool locked) = 0;
  virtual void SetHelpRequestItemCount(const std::string& id, double count) = 0;
  virtual bool SetWishlistItems(const std::vector<std::string>& ids) = 0;
  virtual bool ShowHelpRequestDialog(const std::string& item_id) = 0;
  virtual bool UnlockAvatar(const std::string& avatar_id) = 0;

  // The service's own panel, pop-ups and tabs.
  virtual void Open(const std::string& tab_id = {}) = 0;
  virtual void ShowPopup(const std::string& popup_id) = 0;
  virtual void ShowTab(const std::string& tab_id) = 0;

  virtual void CompleteVisitFriend(bool ok) = 0;
  // Answers through the sent handler.
  virtual void SendVisitActions(const std::string& friend_id,
                                const std::vector<std::string>& actions) = 0;

  // True when the request was sent; the answer comes on a later frame.
  virtual bool GetServerTime(ServerTimeCallback callback) = 0;
  // The host tells the service that the game came back to the foreground.
  virtual void OnFocusGained() = 0;

  // The folder inside which every folder the service hands over lies; empty when it hands over
  // none.
  virtual std::string HandOverFolder() const = 0;

 protected:
  FriendsHandlers handlers_;
};

}  // namespace qm::services
