// The friends service of this machine. Accounts, friends, gifts, help requests, cloud saves,
// visit actions, purchase payloads and the server clock live in an SQLite database in a service
// folder that several installations share, or on a PostgreSQL server that installations on
// several machines share (sql::Connection is the storage both implement), so two installations
// are two players who can be friends, send each other gifts and help requests and visit each
// other's towns. Each installation keeps in its own device file which device it is; the device is
// signed in to one account.
//
// Every write is one transaction, made in order on the database's own thread (sql::WriteQueue):
// the game's thread never waits for a commit, and a crash leaves each record whole or absent. The
// first start's set-up (the tables, the device's registration, a guest account) is queued there
// too. With virtual frame pacing a read waits behind this installation's own writes still in
// progress, so a session replays the same; with wall-clock pacing nothing waits: an answer is
// delivered at the first frame after the writes queued before it are done, and a read between
// answers sees what is committed. The player's account and payload, which every save asks for,
// are answered from memory (nothing until the first start's set-up is done). A database that
// fails, or a server that cannot be reached, is logged and reported once as a lost connection;
// what it last knew is answered meanwhile, and writes wait on their thread for the server to come
// back.
//
// Gifts accepted, help answered and visit actions stay waiting until the game confirms their
// receipts ("gift:<id>", "help:<id>", "visit:<id>"); each start hands over again what was not
// confirmed. Visit actions come in batches of a bounded size, one batch a frame.
//
// Folders handed over to the game (a cloud save, a friend's save, another account's save) are
// written below "<service folder>/handover/device-<id>/", each file written whole before it is
// named, through the engine's file layer, which follows no link below the service folder.
//
// The service answers on later frames; tests and the runner steer the answers (fail, late,
// never) and act as the player in the service's own panel (befriend, send, accept, visit).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/friends.h"

namespace qm::services {

namespace sql {
class Connection;
class Error;
class WriteQueue;
struct Outcome;
}  // namespace sql

class LocalFriends : public FriendsService, public std::enable_shared_from_this<LocalFriends> {
 public:
  // `roots`: folders an Init folder is looked for in, in order. `service_folder` empty: a
  // database in memory only, and nothing handed over.
  // `device_file` empty: the device is known for this object's life only. `database`: a
  // PostgreSQL connection string; when set, the records live on that server and the service
  // folder keeps only what is handed over.
  LocalFriends(std::vector<std::filesystem::path> roots, std::filesystem::path service_folder = {},
               std::filesystem::path device_file = {}, std::string database = {});
  ~LocalFriends() override;

  bool Init(const std::string& folder) override;
  void Destroy() override;
  bool IsStarted() const override { return started_; }
  void EnableVisitFriend(bool enabled) override { visit_friend_ = enabled; }

  std::string GetPlayerName() const override;
  std::string GetPlayerEmail() const override;
  bool IsCurrentPlayerTester() const override;
  int GetFriendCount() const override;
  FriendData GetFriendData(const std::string& id) const override;

  std::string GetIngameDataPayload() const override;
  void SetIngameDataPayload(const std::string& payload) override;
  void MergeIngameDataPayload(const std::string& payload) override;
  std::string SetIngameData(std::shared_ptr<const std::string> save) override;
  bool SyncIngameData() override;
  void CompleteApplyIngameData(bool ok) override;
  void SetIngameStat(const std::string& name, double value) override { stats_[name] = value; }

  void ConfirmReceipts(const std::vector<std::string>& receipts, ConfirmCallback done) override;
  void Purchase(const std::string& payload) override;
  void RestorePurchases() override;

  void SetResourceItemCount(const std::string& id, double count) override { counts_[id] = count; }
  void SetConsumableGiftItemCount(const std::string& id, double count) override {
    gift_counts_[id] = count;
  }
  void SetGiftItemLocked(const std::string& id, bool locked) override { locked_[id] = locked; }
  void SetHelpRequestItemCount(const std::string& id, double count) override {
    help_counts_[id] = count;
  }
  bool SetWishlistItems(const std::vector<std::string>& ids) override;
  bool ShowHelpRequestDialog(const std::string& item_id) override;
  bool UnlockAvatar(const std::string& avatar_id) override;

  void Open(const std::string& tab_id) override;
  void ShowPopup(const std::string& popup_id) override { shown_.push_back("popup " + popup_id); }
  void ShowTab(const std::string& tab_id) override { shown_.push_back("tab " + tab_id); }

  void CompleteVisitFriend(bool ok) override;
  void SendVisitActions(const std::string& friend_id,
                        const std::vector<std::string>& actions) override;

  bool GetServerTime(ServerTimeCallback callback) override;
  void OnFocusGained() override;
  std::string HandOverFolder() const override;

  // ---- controls for tests and the runner
  AnswerControl& init_answers() { return init_answers_; }              // fail: Init gives false
  AnswerControl& connection_answers() { return connection_answers_; }  // fail: state 1
  AnswerControl& time_answers() { return time_answers_; }              // fail: code 1
  AnswerControl& send_answers() { return send_answers_; }              // fail: visit send code 1
  void RefuseServerTimeRequests(bool refuse) { refuse_time_ = refuse; }
  // The server clock runs this many seconds ahead of the device clock (kept in the database).
  void SetServerTimeOffset(double seconds);
  // Signs this device in to the account (made when missing, registered with an e-mail).
  void SignIn(const std::string& name);
  void SetPlayer(const std::string& name, bool tester);
  // The service's tester mark of an account, kept with the account; when it is the signed-in
  // player's and it changes, the game is told on the next frame. An error text, empty when done.
  std::string MarkTester(const std::string& name, bool tester);
  // The first state reported after each start (0 connected, 1 network error).
  void SetFirstConnectionState(int state) { first_state_ = state; }
  // The service reports a connection state, on the next frame.
  void ReportConnectionState(int state);
  // The service changes a resource count and reports it, on the next frame.
  void ChangeResourceCount(const std::string& id, double amount);
  double ResourceCount(const std::string& id) const;
  // Called after every statement of a write (a test's crash point), on the database's thread.
  void SetStepHook(std::function<void()> hook);
  // Called when a write's commit is sent to a server and its answer not read yet, on the
  // database's thread; true drops the answer (sql::Connection::SetCommitHook).
  void SetCommitHook(std::function<bool()> hook);
  // Called before each trip of a write is sent to a server, with the server's process for it, on
  // the database's thread; true cuts the connection once the trip is sent
  // (sql::Connection::SetTripHook).
  void SetTripHook(std::function<bool(int64_t)> hook);
  // Waits for every write queued so far (tests read the database file afterwards).
  void FinishWrites();
  // A test's hold on the database's thread: while held it starts no write.
  void HoldWrites(bool hold);

  // The special gifts of a service configuration file (`khv_config = { gifts = { ... } }`);
  // none, with the reason in `error`, when it cannot be read.
  static std::vector<std::string> ReadConfiguredGifts(const std::filesystem::path& file,
                                                      std::string& error);
  // The gifts the panel offers: the configuration's special gifts, then the game's gift items it
  // was told of that are not locked, by id.
  std::vector<std::string> GiftIds() const;

  // The player's actions in the service's panel; each returns an error text, empty when done.
  std::string Befriend(const std::string& name);
  std::string SendGift(const std::string& friend_name, const std::string& gift_id);
  std::string SendHelpRequest(const std::string& item_id);
  // Accepts every gift waiting for the player; returns how many. Accepted gifts are handed over
  // on the next frame.
  int AcceptGifts();
  // Answers every help request of the player's friends; returns how many.
  int AnswerHelpRequests();
  std::string VisitFriend(const std::string& name);
  std::string SwitchAccount(const std::string& name);
  void ResetProgress();
  void RequestPopup(const std::string& popup_id);
  void RequestTab(const std::string& tab_id);
  void RequestRecreation();
  void RequestAdviser(const std::string& item_id);
  void RequestBank();
  void ChangeGiftCount(const std::string& item_id, double quantity);
  void ChangeHelpRequestCount(const std::string& item_id, double count);
  // Closes the panel the game opened (its closed notice follows on the next frame); false when
  // it is not open.
  bool ClosePanel();
  bool IsPanelOpen() const { return panel_open_; }
  // What the panel shows: the account, its friends and what waits, one fact a line.
  std::string Summary() const;

  bool visit_friend_enabled() const { return visit_friend_; }
  const std::string& started_folder() const { return started_folder_; }
  std::vector<std::string> kept_purchases() const;
  const std::vector<std::string>& shown() const { return shown_; }
  const std::vector<std::string>& wishlist() const { return wishlist_; }
  // The wishlist an account keeps in the database, oldest first; empty when it keeps none.
  std::vector<std::string> Wishlist(const std::string& name) const;
  int wishlist_sends() const { return wishlist_sends_; }
  std::optional<bool> completed_visit() const { return completed_visit_; }
  std::optional<bool> completed_apply() const { return completed_apply_; }
  double GiftCount(const std::string& id) const;
  double HelpRequestCount(const std::string& id) const;
  std::optional<bool> GiftLocked(const std::string& id) const;
  std::optional<double> Stat(const std::string& name) const;
  // The cloud save of an account as stored; nothing when it has none.
  std::optional<std::string> CloudSave(const std::string& name) const;

 private:
  // The account this device plays as, as last read.
  struct Identity {
    int64_t account = 0;
    std::string name;
    std::string email;
    bool tester = false;
    std::string payload;
  };

  // What the database's thread knows of this installation, kept by its jobs only: the device and
  // the account it plays as.
  struct Session {
    int64_t device = 0;
    int64_t account = 0;
  };
  // The identity a job read, for this thread to take once the job is done.
  struct IdentityRead {
    Identity me;
    int64_t device = 0;
  };

  // Starts the database: its writes' thread, with the tables' set-up first in its queue.
  void OpenDatabase() const;
  // The connection this thread reads with, once the set-up is done: with virtual pacing it
  // waits for the set-up, otherwise it is nothing until then.
  sql::Connection* Reader() const;
  // The reading connection: with virtual pacing once this installation's writes queued so far
  // are done, otherwise at once. Raises NotReady while the set-up is not done.
  sql::Connection& Read() const;
  sql::WriteQueue& Writes() const;
  // Whether a job is done, as the frame pacing sees it: with virtual pacing it waits for it.
  bool Done(const std::shared_ptr<sql::Outcome>& ticket) const;
  // Queues the device's registration, once.
  void Register() const;
  // Queues a read of the account the device plays as (made a guest's when it has none).
  void ReadIdentity() const;
  // Takes the identity read last once its job is done; raises the job's failure.
  void TakeIdentity() const;
  // Changes what is known of the player's account, also in a read still on its way.
  void EditIdentity(std::function<void(Identity&)> edit);
  // Queues a write; the answer runs on a later frame as the plan says, once the write is done,
  // with its error text (empty when it committed).
  template <class Answer>
  void Write(const AnswerPlan& plan, std::function<void(sql::Connection&)> job, Answer answer);
  void Write(std::function<void(sql::Connection&)> job);
  // A failure of the database: logged; the first one is reported as a lost connection. A read
  // before the set-up is done is no failure.
  void Failed(const std::string& what) const;
  void Failed(const sql::Error& error) const;
  // Reports a lost connection that the writes' thread met, once.
  void NoteLostConnection() const;
  const Identity& Me() const;
  int64_t DeviceId() const;
  int64_t AccountId() const;
  std::string AccountName(int64_t id) const;
  int64_t CloudRevision(int64_t account) const;
  // What a hand-over tells once it is over: the folder, or nothing when it failed (logged).
  using HandedOver = std::function<void(LocalFriends& self, std::optional<std::string> folder)>;
  // Hands an account's cloud save over as "<handover>/<kind>/user.tbl", written on the engine's
  // writer thread: `then` runs on the game thread once the file is on the disk, while the start
  // that asked is still current. The folder is checked at once: nothing when it is refused.
  std::optional<std::string> HandOver(int64_t account, const std::string& kind, HandedOver then);
  // What waits for the player's answer: gifts not accepted, and friends' requests for help.
  struct Messages {
    int64_t gifts = 0;
    int64_t help_requests = 0;
  };
  Messages WaitingMessages() const;
  double MessageCount() const;
  void DeliverInbox();
  void HandOverGifts();
  void HandOverVisitActions();
  // A switch of account once the account is read again: the game applies its cloud save.
  void ApplySwitchedAccount(int64_t from);
  // The switch once the cloud save is handed over (`folder` empty: the account has none).
  void ApplyHandedOver(int64_t from, const std::string& folder);
  template <class Fn>
  void Later(const AnswerPlan& plan, Fn fn);
  template <class Fn>
  void Next(Fn fn) {
    Later(AnswerPlan(), std::move(fn));
  }

  std::vector<std::filesystem::path> roots_;
  std::filesystem::path service_folder_;
  std::filesystem::path device_file_;
  std::string database_;
  mutable std::unique_ptr<sql::Connection> db_;
  mutable std::unique_ptr<sql::WriteQueue> writes_;
  mutable std::shared_ptr<sql::Outcome> setup_;
  mutable std::string open_error_;
  mutable int64_t device_id_ = 0;
  mutable int64_t device_file_id_ = 0;  // the id the device file names
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
  mutable bool registering_ = false;
  mutable std::shared_ptr<sql::Outcome> identity_job_;
  mutable std::shared_ptr<IdentityRead> identity_read_;
  mutable std::vector<std::function<void(Identity&)>> identity_edits_;
  mutable std::optional<Identity> identity_;  // kept when a read of it fails
  mutable bool failure_reported_ = false;
  // What this start handed over already, by the highest id of each kind.
  int64_t handed_gifts_ = 0;
  int64_t handed_help_ = 0;
  int64_t handed_visits_ = 0;
  std::function<void()> step_hook_;
  std::function<bool()> commit_hook_;
  std::function<bool(int64_t)> trip_hook_;
  bool started_ = false;
  int epoch_ = 0;  // answers of an earlier start are dropped
  std::string started_folder_;
  bool visit_friend_ = true;
  int first_state_ = kConnectionConnected;
  bool refuse_time_ = false;
  bool recreation_pending_ = false;
  bool conflict_reported_ = false;
  int64_t switch_from_ = 0;  // the account before a switch that waits for its completion
  std::map<std::string, double> counts_;
  std::map<std::string, double> gift_counts_;
  std::map<std::string, bool> locked_;
  std::map<std::string, double> help_counts_;
  std::map<std::string, double> stats_;
  std::vector<std::string> wishlist_;
  std::vector<std::string> configured_gifts_;
  bool panel_open_ = false;
  int wishlist_sends_ = 0;
  std::vector<std::string> shown_;
  std::optional<bool> completed_visit_;
  std::optional<bool> completed_apply_;
  AnswerControl init_answers_;
  AnswerControl connection_answers_;
  AnswerControl time_answers_;
  AnswerControl send_answers_;
};

}  // namespace qm::services
