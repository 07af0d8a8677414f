// The Kithaven friends service: started from a configuration folder, it reports a first
// connection state, knows the player's name and tester mark, keeps an opaque in-game payload and
// purchase payloads, takes resource counts, and answers server-time requests later. The social
// side (friends, gifts, visits, cloud saves) adds to this interface.
#pragma once

#include <functional>
#include <string>

namespace qm::services {

inline constexpr int kConnectionConnected = 0;
inline constexpr int kConnectionNetworkError = 1;

struct ServerTimeResponse {
  int code = 0;  // 0 success, above 0 a failure
  std::string status;
};
// The response and the server's time in seconds on the device clock's scale (0 or less: unknown).
using ServerTimeCallback = std::function<void(const ServerTimeResponse&, double)>;

class FriendsService {
 public:
  virtual ~FriendsService() = default;

  // Starts the service from a configuration folder; true when started.
  virtual bool Init(const std::string& folder) = 0;
  virtual void Destroy() = 0;
  virtual bool IsStarted() const = 0;
  virtual void EnableVisitFriend(bool enabled) = 0;

  virtual void SetOnConnectionStateChanged(std::function<void(int state)> callback) = 0;
  // The player's name; empty when unknown or not started.
  virtual std::string GetPlayerName() const = 0;
  virtual bool IsCurrentPlayerTester() const = 0;

  virtual std::string GetIngameDataPayload() const = 0;
  virtual void SetIngameDataPayload(const std::string& payload) = 0;
  virtual void MergeIngameDataPayload(const std::string& payload) = 0;

  // Keeps a purchase payload ("product|checksum|info"); RestorePurchases hands each kept one to
  // the restore callback, on later frames.
  virtual void Purchase(const std::string& payload) = 0;
  virtual void RestorePurchases() = 0;
  virtual void SetOnRestorePurchaseCallback(std::function<void(const std::string&)> callback) = 0;

  virtual void SetResourceItemCount(const std::string& id, double count) = 0;
  virtual void SetOnResourceCountChangedCallback(
      std::function<void(const std::string& id, double amount)> callback) = 0;

  // True when the request was sent; the answer comes on a later frame.
  virtual bool GetServerTime(ServerTimeCallback callback) = 0;
  virtual void SetOnFocusGainCallback(std::function<void()> callback) = 0;
  // The host tells the service that the game came back to the foreground.
  virtual void OnFocusGained() = 0;
};

}  // namespace qm::services
