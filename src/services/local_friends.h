// The friends service of this machine: a configuration folder must exist under one of the given
// roots to start; the account (name, tester mark, payload, connection state, server clock
// offset) lives in a JSON file in the user folder:
// {"player_name": "Ann", "tester": false, "payload": "", "connection_state": 0,
//  "server_time_offset": 0}.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/friends.h"

namespace qm::services {

class LocalFriends : public FriendsService, public std::enable_shared_from_this<LocalFriends> {
 public:
  // `roots`: folders an Init folder is looked for in, in order; `account_file` empty: a nameless
  // account kept in memory.
  LocalFriends(std::vector<std::filesystem::path> roots, std::filesystem::path account_file);

  bool Init(const std::string& folder) override;
  void Destroy() override;
  bool IsStarted() const override { return started_; }
  void EnableVisitFriend(bool enabled) override { visit_friend_ = enabled; }
  void SetOnConnectionStateChanged(std::function<void(int)> callback) override {
    on_connection_ = std::move(callback);
  }
  std::string GetPlayerName() const override { return started_ ? player_name_ : std::string(); }
  bool IsCurrentPlayerTester() const override { return started_ && tester_; }
  std::string GetIngameDataPayload() const override { return payload_; }
  void SetIngameDataPayload(const std::string& payload) override;
  void MergeIngameDataPayload(const std::string& payload) override;
  void Purchase(const std::string& payload) override { kept_purchases_.push_back(payload); }
  void RestorePurchases() override;
  void SetOnRestorePurchaseCallback(std::function<void(const std::string&)> callback) override {
    on_restore_ = std::move(callback);
  }
  void SetResourceItemCount(const std::string& id, double count) override { counts_[id] = count; }
  void SetOnResourceCountChangedCallback(
      std::function<void(const std::string&, double)> callback) override {
    on_resource_ = std::move(callback);
  }
  bool GetServerTime(ServerTimeCallback callback) override;
  void SetOnFocusGainCallback(std::function<void()> callback) override {
    on_focus_gain_ = std::move(callback);
  }
  void OnFocusGained() override;

  // Controls for tests and the runner.
  AnswerControl& init_answers() { return init_answers_; }              // fail: Init gives false
  AnswerControl& connection_answers() { return connection_answers_; }  // fail: state 1
  AnswerControl& time_answers() { return time_answers_; }              // fail: code 1
  void RefuseServerTimeRequests(bool refuse) { refuse_time_ = refuse; }
  void SetServerTimeOffset(double seconds) { server_offset_ = seconds; }
  void SetPlayer(std::string name, bool tester) {
    player_name_ = std::move(name);
    tester_ = tester;
  }
  // The service reports a connection state, on the next frame.
  void ReportConnectionState(int state);
  // The service changes a resource count and reports it, on the next frame.
  void ChangeResourceCount(const std::string& id, double amount);
  double ResourceCount(const std::string& id) const;
  bool visit_friend_enabled() const { return visit_friend_; }
  const std::string& started_folder() const { return started_folder_; }
  const std::vector<std::string>& kept_purchases() const { return kept_purchases_; }

 private:
  void LoadAccount();
  void SaveAccount();
  template <class Fn>
  void Later(const AnswerPlan& plan, Fn fn);

  std::vector<std::filesystem::path> roots_;
  std::filesystem::path account_file_;
  bool started_ = false;
  int epoch_ = 0;  // answers of an earlier start are dropped
  std::string started_folder_;
  bool visit_friend_ = true;
  std::string player_name_;
  bool tester_ = false;
  std::string payload_;
  int first_state_ = kConnectionConnected;
  double server_offset_ = 0;
  bool refuse_time_ = false;
  std::vector<std::string> kept_purchases_;
  std::map<std::string, double> counts_;
  std::function<void(int)> on_connection_;
  std::function<void(const std::string&)> on_restore_;
  std::function<void(const std::string&, double)> on_resource_;
  std::function<void()> on_focus_gain_;
  AnswerControl init_answers_;
  AnswerControl connection_answers_;
  AnswerControl time_answers_;
};

}  // namespace qm::services
