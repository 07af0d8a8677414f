// Local store: catalogue prices, past purchases from the user folder, checksums by CRC-32.
#include "services/local_store.h"

#include <zlib.h>

#include <cmath>

#include "core/number_text.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "services/json.h"
#include "services/secrets.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

namespace {

constexpr const char* kArea = "store";

// "$0.99" from 0.99, independent of the process locale.
std::string DollarText(double price) {
  long long cents = std::llround(price * 100.0);
  std::string text = cents < 0 ? "-$" : "$";
  cents = std::llabs(cents);
  std::string rest = std::to_string(cents % 100);
  text += std::to_string(cents / 100) + "." + (rest.size() < 2 ? "0" + rest : rest);
  return text;
}

std::optional<json::Document> ParseObject(const std::optional<std::string>& text,
                                          const std::filesystem::path& path, const char* what) {
  if (!text) return std::nullopt;
  auto parsed = json::ParseDocument(*text, path.filename().string());
  if (!parsed.ok() || !parsed.document.is_object()) {
    ServiceError(kArea, std::string(what) + " unreadable: " +
                            (parsed.ok() ? std::string("not a JSON object") : parsed.error));
    return std::nullopt;
  }
  return std::move(parsed.document);
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  if (path.empty()) return std::nullopt;
  return engine::ReadFile(path.string(), nullptr, kMaxServiceFileBytes);
}

std::optional<json::Document> ReadObject(const std::filesystem::path& path, const char* what) {
  return ParseObject(ReadBytes(path), path, what);
}

// The purchases list of a file, made when the file has none.
json::Document& PurchaseList(json::Document& doc) {
  if (!doc.contains("purchases") || !doc["purchases"].is_array())
    doc["purchases"] = json::Document::array();
  return doc["purchases"];
}

bool IsRecord(const json::Document& p) {
  return p.is_object() && p.contains("product_id") && p["product_id"].is_string() &&
         p.contains("time") && p["time"].is_number();
}

bool IsFinished(const json::Document& p) {
  const auto found = p.find("finished");
  return found != p.end() && found->is_boolean() && found->get<bool>();
}

// The home that took an account record: empty when none took it yet.
std::string TakenBy(const json::Document& p) {
  const auto found = p.find("home");
  return found != p.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Whether an account record is the home's and the store has not had it finished.
bool OpenFor(const json::Document& p, const std::string& home) {
  return !IsFinished(p) && TakenBy(p) == home;
}

// Whether the store hands the record to the purchase callback at a start: its answer was not
// lost (a lost one is found only among the past purchases).
bool Redelivered(const json::Document& p) {
  const auto found = p.find("answered");
  return found == p.end() || !found->is_boolean() || found->get<bool>();
}

// A home's name in the account: its store folder, whole.
std::string HomeName(const std::filesystem::path& purchases_file) {
  if (purchases_file.empty()) return {};
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::absolute(purchases_file.parent_path(), error);
  return (error ? purchases_file.parent_path() : folder).lexically_normal().string();
}

constexpr std::pair<PurchaseAnswer, const char*> kAnswerNames[] = {
    {PurchaseAnswer::Bought, "bought"},     {PurchaseAnswer::Cancelled, "cancelled"},
    {PurchaseAnswer::Failed, "failed"},     {PurchaseAnswer::Late, "late"},
    {PurchaseAnswer::Restored, "restored"},
};

}  // namespace

// A change of the store account: it changes the account as last read (false: nothing to write),
// and `done` learns on the game thread, once the write is durable, how it ended (an error text,
// empty when written).
struct LocalStore::AccountChange {
  std::function<bool(json::Document&)> change;
  std::function<void(const std::string& error)> done;
};

const char* PurchaseAnswerName(PurchaseAnswer answer) {
  for (const auto& [a, name] : kAnswerNames)
    if (a == answer) return name;
  return "bought";
}

std::optional<PurchaseAnswer> PurchaseAnswerNamed(std::string_view name) {
  for (const auto& [a, n] : kAnswerNames)
    if (name == n) return a;
  return std::nullopt;
}

LocalStore::LocalStore(std::filesystem::path catalogue_file, std::filesystem::path purchases_file,
                       std::filesystem::path account_file)
    : catalogue_file_(std::move(catalogue_file)),
      purchases_file_(std::move(purchases_file)),
      account_file_(std::move(account_file)),
      home_(HomeName(purchases_file_)) {}

double LocalStore::TimeNow() {
  return std::floor(engine::DeviceTime() + engine::TimeZoneOffset() - kStoreTimeOrigin);
}

void LocalStore::SetPriceCallbacks(std::function<void()> on_success,
                                   std::function<void(const std::string&)> on_failure) {
  on_price_success_ = std::move(on_success);
  on_price_failure_ = std::move(on_failure);
}

void LocalStore::RetrievePrices(const std::vector<std::string>& product_ids) {
  AnswerPlan plan = price_answers_.Next();
  if (!reachable_) {
    plan.fail = true;
    plan.reason = "the store cannot be reached";
  }
  ++retrievals_in_progress_;  // one that is never answered stays in progress
  if (plan.never) return;
  std::weak_ptr<LocalStore> weak = weak_from_this();
  SendAnswer(plan, kArea, [weak, plan, product_ids]() {
    auto self = weak.lock();
    if (!self) return;
    --self->retrievals_in_progress_;
    std::string error = plan.fail ? plan.reason : "";
    std::optional<json::Document> catalogue;
    if (error.empty()) {
      catalogue = ReadObject(self->catalogue_file_, "product catalogue");
      if (!catalogue || !catalogue->contains("products") || !(*catalogue)["products"].is_array())
        error = "the product catalogue is unavailable";
    }
    if (!error.empty()) {
      ServiceError(kArea, "price retrieval failed: " + error);
      if (self->on_price_failure_) self->on_price_failure_(error);
      return;
    }
    std::map<std::string, std::string> known;
    for (const auto& p : (*catalogue)["products"]) {
      if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
      if (auto t = p.find("price_text"); t != p.end() && t->is_string())
        known[p["id"]] = t->get<std::string>();
      else if (auto n = p.find("price"); n != p.end() && n->is_number())
        known[p["id"]] = DollarText(n->get<double>());
    }
    for (const auto& id : product_ids)
      if (auto it = known.find(id); it != known.end()) self->prices_[id] = it->second;
    if (self->on_price_success_) self->on_price_success_();
  });
}

bool LocalStore::ArePricesRetrieved(const std::vector<std::string>& product_ids) const {
  for (const auto& id : product_ids)
    if (!prices_.count(id)) return false;
  return true;
}

std::optional<std::string> LocalStore::PriceText(const std::string& product_id) const {
  auto it = prices_.find(product_id);
  if (it == prices_.end()) return std::nullopt;
  return it->second;
}

std::vector<StorePurchaseRecord> LocalStore::PastPurchases() {
  std::vector<StorePurchaseRecord> records;
  for (const auto* file : {&purchases_file_, &account_file_}) {
    const bool account = file == &account_file_;
    auto doc = account ? ParseObject(AccountBytes(), *file, "store account")
                       : ReadObject(*file, "purchases file");
    if (!doc) continue;
    auto list = doc->find("purchases");
    if (list == doc->end() || !list->is_array()) continue;
    for (const auto& p : *list) {
      if (!IsRecord(p)) {
        ServiceError(kArea, "skipped a purchase record without product_id and time");
        continue;
      }
      const double time = std::floor(p["time"].get<double>());
      bool known = false;
      for (const auto& r : records)
        known = known || (r.product_id == p["product_id"] && r.time == time);
      if (known) continue;
      StorePurchaseRecord r;
      r.product_id = p["product_id"];
      r.time = time;
      // The home's own purchases file holds what was bought here; the shared account says.
      r.open = !account || OpenFor(p, home_);
      if (auto i = p.find("info"); i != p.end() && i->is_string()) r.info = *i;
      if (auto s = p.find("receipt"); s != p.end() && s->is_string()) {
        r.receipt = *s;
        RegisterSecret(r.receipt);
      }
      records.push_back(std::move(r));
    }
  }
  return records;
}

double LocalStore::PurchaseChecksum(const std::string& product_id, double time) const {
  return GivesChecksums() ? PurchaseChecksumOf(product_id, time) : 0;
}

bool LocalStore::GivesChecksums() const {
  if (!gives_checksums_) {
    // The store's own property, kept in its account: the same for every run and installation.
    const std::optional<json::Document> doc =
        ParseObject(ReadBytes(account_file_), account_file_, "store account");
    const auto found = doc ? doc->find("checksums") : json::Document::const_iterator();
    gives_checksums_ = !doc || found == doc->end() || !found->is_boolean() || found->get<bool>();
  }
  return *gives_checksums_;
}

void LocalStore::GiveChecksums(bool give) {
  gives_checksums_ = give;
  ChangeAccount(std::make_shared<AccountChange>(
      AccountChange{[give](json::Document& doc) {
                      const auto found = doc.find("checksums");
                      if (give ? found == doc.end()
                               : found != doc.end() && found->is_boolean() && !found->get<bool>())
                        return false;
                      if (give)
                        doc.erase("checksums");
                      else
                        doc["checksums"] = false;
                      return true;
                    },
                    [](const std::string& error) {
                      if (!error.empty())
                        ServiceError(kArea, "cannot write the store account: " + error);
                    }}));
}

double LocalStore::PurchaseChecksumOf(const std::string& product_id, double time) {
  if (product_id.empty() || !std::isfinite(time)) return 0;
  std::string key = product_id + "|" + FormatNumber14(std::floor(time));
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(key.data()), static_cast<uInt>(key.size()));
  return crc == 0 ? 1.0 : static_cast<double>(crc);
}

void LocalStore::ReportPurchase(const std::string& product_id, const std::string& state,
                                const std::string& info, double time) {
  if (time < 0) time = TimeNow();
  double checksum = 0;
  if (state == kPurchaseStatePurchased || state == kPurchaseStateRestored)
    checksum = PurchaseChecksum(product_id, time);
  if (state == kPurchaseStatePurchased && !purchases_file_.empty()) {
    auto doc = ReadObject(purchases_file_, "purchases file").value_or(json::Document::object());
    PurchaseList(doc).push_back({{"product_id", product_id}, {"time", time}, {"info", info}});
    engine::WriteFileInBackground(purchases_file_.string(), doc.dump(1), [](const std::string&) {
      ServiceError(kArea, "cannot write the purchases file");
    });
  }
  Deliver(product_id, checksum, state, info);
}

void LocalStore::Deliver(const std::string& product_id, double checksum, const std::string& state,
                         const std::string& info, bool now) {
  std::weak_ptr<LocalStore> weak = weak_from_this();
  // Outcomes wait for Start, as a store holds its transactions until the game listens.
  std::function<void()> deliver = [weak, product_id, checksum, state, info]() {
    auto self = weak.lock();
    if (!self) return;
    if (self->hear_answers_) self->hear_answers_(product_id, state);
    if (self->purchase_callback_) self->purchase_callback_(product_id, checksum, state, info);
  };
  if (started_ && now) {
    GuardedCall(kArea, deliver);
  } else if (started_) {
    SendNextFrame(kArea, std::move(deliver));
  } else {
    ServiceLog(kArea, "purchase of " + product_id + " waits until the store is started");
    pending_purchases_.push_back(std::move(deliver));
  }
}

void LocalStore::Start() {
  started_ = true;
  for (auto& deliver : pending_purchases_) SendNextFrame(kArea, std::move(deliver));
  pending_purchases_.clear();
  // A purchase this home took and the game did not finish is delivered again, as a store
  // re-delivers its open transactions whenever the game starts listening; one that no home took
  // yet is taken first.
  auto doc = ParseObject(AccountBytes(), account_file_, "store account");
  if (!doc || !doc->contains("purchases") || !(*doc)["purchases"].is_array()) return;
  bool untaken = false;
  for (const auto& p : (*doc)["purchases"]) {
    if (!IsRecord(p) || IsFinished(p)) continue;
    if (TakenBy(p).empty()) untaken = true;
    if (!OpenFor(p, home_) || !Redelivered(p)) continue;
    const std::string id = p["product_id"];
    const double time = std::floor(p["time"].get<double>());
    ServiceLog(kArea, "unfinished purchase of " + id + " delivered again");
    Deliver(id, PurchaseChecksum(id, time), kPurchaseStatePurchased, p.value("info", ""));
  }
  if (untaken && !home_.empty()) TakeUntaken();
}

void LocalStore::TakeUntaken() {
  struct Taken {
    std::string product_id;
    double time;
    std::string info;
  };
  auto taken = std::make_shared<std::vector<Taken>>();
  auto take = [home = home_, taken](json::Document& doc) {
    taken->clear();
    if (!doc.contains("purchases") || !doc["purchases"].is_array()) return false;
    for (auto& p : doc["purchases"]) {
      if (!IsRecord(p) || IsFinished(p) || !TakenBy(p).empty()) continue;
      p["home"] = home;
      taken->push_back({p["product_id"], std::floor(p["time"].get<double>()), p.value("info", "")});
    }
    return !taken->empty();
  };
  std::weak_ptr<LocalStore> weak = weak_from_this();
  auto delivered = [weak, taken](const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    if (!error.empty()) {
      ServiceError(kArea, "cannot take the open purchases: " + error);
      return;
    }
    for (const Taken& t : *taken) {
      ServiceLog(kArea, "open purchase of " + t.product_id + " taken by this home");
      self->Deliver(t.product_id, self->PurchaseChecksum(t.product_id, t.time),
                    kPurchaseStatePurchased, t.info, true);
    }
  };
  ChangeAccount(std::make_shared<AccountChange>(AccountChange{take, delivered}));
}

void LocalStore::Purchase(const std::string& product_id, const std::string& payload,
                          const std::string& type) {
  PurchaseAnswer answer = PurchaseAnswer::Bought;
  if (!purchase_answers_.empty()) {
    answer = purchase_answers_.front();
    purchase_answers_.pop_front();
  }
  purchase_types_.push_back(type);
  ServiceLog(kArea, "purchase of " + product_id + " (" + type + "): " + PurchaseAnswerName(answer));
  if (!reachable_ || account_file_.empty()) {
    ServiceError(kArea, "purchase of " + product_id + " failed: the store cannot be reached");
    return Deliver(product_id, 0, kPurchaseStateFailed, payload);
  }
  if (answer == PurchaseAnswer::Cancelled)
    return Deliver(product_id, 0, kPurchaseStateCanceled, payload);
  if (answer == PurchaseAnswer::Failed)
    return Deliver(product_id, 0, kPurchaseStateFailed, payload);
  // The charge is on the account, written whole and synced by the engine's writer thread,
  // before any answer leaves the store; the answer follows at the first frame after that.
  auto time = std::make_shared<double>(TimeNow());  // a second of its own, once written
  // A lost answer leaves the purchase open, found only among the past purchases.
  const bool lost = answer == PurchaseAnswer::Restored;
  auto charge = [product_id, payload, type, lost, time, home = home_](json::Document& doc) {
    json::Document& list = PurchaseList(doc);
    // Two purchases of one product never share a second, so their checksums differ.
    for (bool taken = true; taken;) {
      taken = false;
      for (const auto& p : list)
        if (IsRecord(p) && p["product_id"] == product_id &&
            std::floor(p["time"].get<double>()) == *time)
          taken = true;
      if (taken) *time += 1;
    }
    // The home that buys a purchase takes it with the charge.
    json::Document record = {{"product_id", product_id}, {"time", *time},
                             {"info", payload},          {"type", type},
                             {"finished", false},        {"home", home}};
    if (lost) record["answered"] = false;
    list.push_back(std::move(record));
    return true;
  };
  std::weak_ptr<LocalStore> weak = weak_from_this();
  auto answered = [weak, product_id, payload, answer, time](const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    if (!error.empty()) {
      ServiceError(kArea, "purchase of " + product_id + " failed: " + error);
      return self->Deliver(product_id, 0, kPurchaseStateFailed, payload, true);
    }
    if (answer == PurchaseAnswer::Bought)
      self->Deliver(product_id, self->PurchaseChecksum(product_id, *time), kPurchaseStatePurchased,
                    payload, true);
    else if (self->hear_answers_)
      self->hear_answers_(product_id, answer == PurchaseAnswer::Late ? kHeldLate : kHeldRestored);
  };
  ChangeAccount(std::make_shared<AccountChange>(AccountChange{charge, answered}));
}

void LocalStore::FinishPurchase(const std::string& product_id, double checksum) {
  if (account_file_.empty()) return;
  auto finish = [product_id, checksum, home = home_](json::Document& doc) {
    if (!doc.contains("purchases") || !doc["purchases"].is_array()) return false;
    // A purchase delivered without a checksum is finished by its product, the oldest first; a home
    // finishes only what it took.
    json::Document* oldest = nullptr;
    bool changed = false;
    for (auto& p : doc["purchases"]) {
      if (!IsRecord(p) || p["product_id"] != product_id || !OpenFor(p, home)) continue;
      if (checksum == 0) {
        if (!oldest || p["time"].get<double>() < (*oldest)["time"].get<double>()) oldest = &p;
        continue;
      }
      if (PurchaseChecksumOf(product_id, std::floor(p["time"].get<double>())) != checksum) continue;
      p["finished"] = true;
      changed = true;
    }
    if (oldest) {
      (*oldest)["finished"] = true;
      changed = true;
    }
    return changed;
  };
  ChangeAccount(std::make_shared<AccountChange>(
      AccountChange{finish, [](const std::string& error) {
                      if (!error.empty())
                        ServiceError(kArea, "cannot write the store account: " + error);
                    }}));
}

std::optional<std::string> LocalStore::AccountBytes() {
  // While a change is on its way, what is known to be on the disk is the account from before it.
  if (!account_writing_) account_known_ = ReadBytes(account_file_);
  return account_known_;
}

void LocalStore::ChangeAccount(std::shared_ptr<AccountChange> change) {
  account_changes_.push_back(std::move(change));
  ChangeAccountNext();
}

void LocalStore::ChangeAccountNext() {
  // One write of the account at a time: each change starts from what the last one left.
  while (!account_writing_ && !account_changes_.empty()) {
    std::shared_ptr<AccountChange> next = std::move(account_changes_.front());
    account_changes_.pop_front();
    json::Document doc = ParseObject(AccountBytes(), account_file_, "store account")
                             .value_or(json::Document::object());
    if (!next->change(doc)) continue;
    account_writing_ = true;
    auto bytes = std::make_shared<const std::string>(doc.dump(1));
    engine::FileWriteTicket ticket =
        engine::WriteFilesInBackground({engine::FileWrite{account_file_.string(), bytes}});
    std::weak_ptr<LocalStore> weak = weak_from_this();
    engine::WhenFileWritesDone(ticket, 0,
                               [weak, bytes, next](const engine::FileWriteResult& result) {
                                 if (auto self = weak.lock()) {
                                   self->account_writing_ = false;
                                   // A write that failed may have left either content: the file is
                                   // read again.
                                   if (result.ok) self->account_known_ = *bytes;
                                 }
                                 if (next->done)
                                   next->done(result.ok ? std::string() : result.error);
                                 if (auto self = weak.lock()) self->ChangeAccountNext();
                               });
  }
}

}  // namespace qm::services
