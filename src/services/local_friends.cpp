// Local friends service over an SQLite database in a shared service folder.
#include "services/local_friends.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/data_text.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "services/json.h"
#include "services/safe_path.h"
#include "services/service_files.h"
#include "services/service_log.h"
#include "services/sqlite_db.h"

namespace qm::services {

namespace fs = std::filesystem;

namespace {

// Keeps accounts, friendships, gifts, help requests, visits, wishlists, purchases and cloud saves
// in SQLite tables and tells the game of changes through the callbacks in handlers_. Queries run
// on the calling thread through Read(), while changes go as jobs to a WriteQueue and their answers
// come back through Write() and Later(). The ids that the database's thread finds out pass from
// job to job in session_; the calling thread works from a copy in identity_, which ReadIdentity()
// asks for and TakeIdentity() picks up. A run lasts from Init() to Destroy(), and both raise
// epoch_, so answers meant for an earlier run are dropped.
constexpr const char* kArea = "kithaven";
constexpr const char* kDatabaseName = "kithaven.db";
// A save handed over larger than this is refused as damaged.
constexpr std::uintmax_t kMaxSaveBytes = 32u * 1024u * 1024u;
// The most visit actions handed over in one batch; more follow on the next frames.
constexpr int64_t kVisitActionBatch = 500;
// Accepted gifts handed over in one frame; more wait for the next, so each frame stays short.
constexpr int64_t kGiftBatch = 50;

// The script runs at each opening, so every statement says IF NOT EXISTS. A table that exists
// already keeps its old columns, which is why Upgrade() follows. A gift moves from accepted = 0 to
// accepted = 1, and to taken = 1 once its receipt is confirmed; a help request has a NULL helper
// until a friend answers it, and delivered = 1 after its confirmation.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, email TEXT NOT NULL DEFAULT '',
  tester INTEGER NOT NULL DEFAULT 0, payload TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS devices(
  id INTEGER PRIMARY KEY, account INTEGER REFERENCES accounts(id),
  synced_revision INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS friends(
  owner INTEGER NOT NULL REFERENCES accounts(id), friend INTEGER NOT NULL REFERENCES accounts(id),
  type INTEGER NOT NULL, PRIMARY KEY(owner, friend));
CREATE TABLE IF NOT EXISTS gifts(
  id INTEGER PRIMARY KEY, sender INTEGER NOT NULL REFERENCES accounts(id),
  recipient INTEGER NOT NULL REFERENCES accounts(id), gift_id TEXT NOT NULL,
  accepted INTEGER NOT NULL DEFAULT 0, taken INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS help_requests(
  id INTEGER PRIMARY KEY, requester INTEGER NOT NULL REFERENCES accounts(id),
  item_id TEXT NOT NULL, helper INTEGER REFERENCES accounts(id),
  delivered INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS cloud_saves(
  account INTEGER PRIMARY KEY REFERENCES accounts(id), revision INTEGER NOT NULL,
  size INTEGER NOT NULL, checksum TEXT NOT NULL, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS visit_actions(
  id INTEGER PRIMARY KEY, sender INTEGER NOT NULL REFERENCES accounts(id),
  recipient INTEGER NOT NULL REFERENCES accounts(id), payload TEXT NOT NULL,
  delivered INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS purchases(
  id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id), payload TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_clock(id INTEGER PRIMARY KEY CHECK(id = 1), offset REAL NOT NULL);
CREATE TABLE IF NOT EXISTS wishlists(
  account INTEGER NOT NULL REFERENCES accounts(id), position INTEGER NOT NULL,
  item_id TEXT NOT NULL, PRIMARY KEY(account, position));
)";

// Brings a database of an earlier build up to this one: an account without a tester mark is no
// tester; a gift accepted there was credited at once, so it counts as taken; a payload kept twice
// there is kept once.
void Upgrade(sql::Db& db) {
  // The checks and the changes they lead to share one transaction and take effect together at the
  // commit.
  sql::Transaction t(db);
  if (!db.QueryInt("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'tester'"))
    db.Script("ALTER TABLE accounts ADD COLUMN tester INTEGER NOT NULL DEFAULT 0;");
  // The copy from accepted belongs to the step that adds the column. Run again on a later opening,
  // it would mark gifts as taken whose receipts are still unconfirmed.
  if (!db.QueryInt("SELECT 1 FROM pragma_table_info('gifts') WHERE name = 'taken'"))
    db.Script(
        "ALTER TABLE gifts ADD COLUMN taken INTEGER NOT NULL DEFAULT 0; "
        "UPDATE gifts SET taken = accepted;");
  // The index is also the mark that this step has run. Equal rows go first, the smallest id of
  // each account and payload staying, because a unique index cannot be built over duplicates.
  // Purchase() relies on the index to skip a payload it already has.
  if (!db.QueryInt("SELECT 1 FROM sqlite_master WHERE name = 'purchases_once'"))
    db.Script(
        "DELETE FROM purchases WHERE id NOT IN "
        "(SELECT MIN(id) FROM purchases GROUP BY account, payload); "
        "CREATE UNIQUE INDEX purchases_once ON purchases(account, payload);");
  t.Commit();
}

// Turns the number in friends.type into the type the game sees. GetFriendData() passes 0 where two
// accounts have no row, and that ends as Unknown, like any number outside 1 to 4.
FriendType TypeOf(int64_t value) {
  switch (value) {
    case 1: return FriendType::Actual;
    case 2: return FriendType::Daily;
    case 3: return FriendType::Inbox;
    case 4: return FriendType::Outbox;
    default: return FriendType::Unknown;
  }
}

// Names of accounts are what friends call each other by: one line of plain text.
bool IsAccountName(const std::string& name) {
  // size() counts bytes, not letters: a UTF-8 name made of two-byte letters reaches the limit at
  // 32 of them.
  if (name.empty() || name.size() > 64) return false;
  // The bytes are taken as unsigned so that those from 0x80 up, which UTF-8 text contains, compare
  // as large numbers. As negative signed values they would fall below 0x20 and be refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// Finds the account of that name or makes it, and returns its id. Both callers hold a transaction
// open around the call, so a new account and the device row that points to it are committed
// together.
int64_t AccountNamed(sql::Db& db, const std::string& name, bool registered) {
  // An empty email is the mark of a guest. Signing in under the name of a guest account fills the
  // email in and so makes it a registered one, whose name GetPlayerName() then returns; an email
  // that is already set stays.
  if (auto id = db.QueryInt("SELECT id FROM accounts WHERE name = ?", {name})) {
    if (registered)
      db.Exec("UPDATE accounts SET email = ? WHERE id = ? AND email = ''",
              {name + "@players.quillmarsh", *id});
    return *id;
  }
  db.Exec("INSERT INTO accounts(name, email) VALUES(?, ?)",
          {name, registered ? name + "@players.quillmarsh" : std::string()});
  return db.LastInsertId();
}

// ---- receipts

constexpr std::string_view kGiftReceipt = "gift:";
constexpr std::string_view kHelpReceipt = "help:";
constexpr std::string_view kVisitReceipt = "visit:";

// Builds the text the game hands back to ConfirmReceipts(): gift 42 becomes gift:42, and
// ReceiptId() gets 42 out of it again.
std::string Receipt(std::string_view kind, int64_t id) {
  return std::string(kind) + std::to_string(id);
}

// The id a receipt of that kind names.
std::optional<int64_t> ReceiptId(std::string_view receipt, std::string_view kind) {
  if (!receipt.starts_with(kind)) return std::nullopt;
  receipt.remove_prefix(kind.size());
  int64_t id = 0;
  auto [end, ec] = std::from_chars(receipt.data(), receipt.data() + receipt.size(), id);
  // from_chars stops at the first character it cannot use, so the check of end refuses help:12x. A
  // number too large for int64_t sets ec, and gift:0 or a negative number names no row.
  if (ec != std::errc() || end != receipt.data() + receipt.size() || id <= 0) return std::nullopt;
  return id;
}

// The statement that records one receipt as taken by an account, with its parameters.
std::optional<std::pair<const char*, std::vector<sql::Param>>> TakenStatement(
    const std::string& receipt, int64_t account) {
  // Each statement also asks for the account, so a receipt confirms a row of that account and no
  // other. A gift must be accepted and a help request answered before it can be confirmed.
  // Confirming the same receipt twice sets the same value again.
  if (auto id = ReceiptId(receipt, kGiftReceipt))
    return std::make_pair(
        "UPDATE gifts SET taken = 1 WHERE id = ? AND recipient = ? AND accepted = 1",
        std::vector<sql::Param>{*id, account});
  if (auto id = ReceiptId(receipt, kHelpReceipt))
    return std::make_pair(
        "UPDATE help_requests SET delivered = 1 WHERE id = ? AND requester = ? AND "
        "helper IS NOT NULL",
        std::vector<sql::Param>{*id, account});
  if (auto id = ReceiptId(receipt, kVisitReceipt))
    return std::make_pair("UPDATE visit_actions SET delivered = 1 WHERE id = ? AND recipient = ?",
                          std::vector<sql::Param>{*id, account});
  // A receipt of no known kind gives no statement, and ConfirmReceipts() passes over it without
  // failing the others.
  return std::nullopt;
}

}  // namespace

// Does not open the database; the first call that reads or writes does. Init() searches the roots
// in the order given. Without a service folder there is no database file and no hand-over of
// saves, and without a device file the device's id is not kept for the next run of the program.
LocalFriends::LocalFriends(std::vector<fs::path> roots, fs::path service_folder,
                           fs::path device_file)
    : roots_(std::move(roots)),
      service_folder_(std::move(service_folder)),
      device_file_(std::move(device_file)) {
  // Other installations share the service folder: nothing below it follows a link.
  engine::ConfineBelow(service_folder_.string());
}

LocalFriends::~LocalFriends() {
  // The reading connection closes first: the last connection to close checkpoints the log, and
  // that is the writes' thread's.
  db_.reset();
  writes_.reset();
}

// ---------------------------------------------------------------- the database

namespace {

// A read before the first start's set-up is done: nothing to read yet, and no failure.
class NotReady : public sql::Error {
 public:
  // Being an sql::Error, it leaves a read through the same catch blocks as a real failure;
  // Failed() tells the two apart.
  NotReady() : sql::Error("the service's database is not set up yet") {}
};

// Under virtual pacing, reads and answers wait for the database's thread instead of looking again
// on a later frame, so what a frame sees does not depend on how fast that thread is.
bool VirtualPacing() {
  return engine::CurrentFramePacing() == engine::FramePacing::Virtual;
}

// The device and account a job writes for; a job queued behind a failed registration fails.
int64_t Registered(int64_t id, const char* what) {
  // Row ids start at 1, so 0 means that no id has been given yet. The exception ends the job, and
  // its text becomes the error that the job's ticket reports.
  if (id == 0) throw sql::Error(std::string("this device has no ") + what + " yet");
  return id;
}

}  // namespace

// Opens the database once; writes_ is the mark that this was done. With a file, the queue has a
// connection of its own and db_ stays null until Reader() opens the one for reading. Without a
// file both use db_, because there is no name by which a second connection could find the same
// tables.
void LocalFriends::OpenDatabase() const {
  if (writes_) return;
  const fs::path file = service_folder_.empty() ? fs::path() : service_folder_ / kDatabaseName;
  if (file.empty()) {
    db_ = std::make_unique<sql::Db>(file);
    writes_ = std::make_unique<sql::WriteQueue>(*db_);
  } else {
    // SQLite makes a missing database file but not a missing folder, so the folder comes first.
    engine::MakeFolder(service_folder_.string());
    writes_ = std::make_unique<sql::WriteQueue>(file);
  }
  // Set before the set-up job is queued, so that the hook is in place for that job too.
  writes_->SetStepHook(step_hook_);
  // The database's thread makes the file and its tables before any other job of its queue.
  setup_ = writes_->Queue([](sql::Db& db) {
    db.Script(kSchema);
    // Upgrade() alters tables, so it needs the schema to have made them.
    Upgrade(db);
  });
}

// Tells whether a queued job has finished; a null ticket counts as finished. Under virtual pacing
// it blocks until the job has run and then answers true, otherwise it answers at once.
bool LocalFriends::Done(const sql::WriteQueue::Ticket& ticket) const {
  if (!ticket) return true;
  if (VirtualPacing()) {
    writes_->Wait(ticket);
    return true;
  }
  return writes_->IsDone(ticket);
}

// Gives the connection for reading, or null while the set-up is still running. The first call that
// finds the set-up done takes its error, opens the connection and drops the ticket; later calls go
// straight to the check of open_error_. An error found here stays, so each later read throws it
// again.
sql::Db* LocalFriends::Reader() const {
  OpenDatabase();
  if (setup_) {
    if (!Done(setup_)) return nullptr;
    open_error_ = writes_->Wait(setup_);  // done: no wait
    setup_.reset();
    // The connection that reads opens once the writes' thread made the file and its tables.
    if (open_error_.empty() && !db_) {
      try {
        db_ = std::make_unique<sql::Db>(service_folder_ / kDatabaseName);
      } catch (const sql::Error& e) {
        // Kept as text instead of passed on, so that this call and the later ones report it from
        // the same place below.
        open_error_ = e.what();
      }
    }
  }
  if (!open_error_.empty()) throw sql::Error(open_error_);
  return db_.get();
}

// Gives the connection for a query made right now, and throws NotReady while the set-up runs. With
// wall-clock pacing the query may miss writes that are still queued; code that must see them runs
// as an answer through Later().
sql::Db& LocalFriends::Read() const {
  sql::Db* db = Reader();
  if (!db) throw NotReady();
  // Empties the queue first, so that the query sees each write asked for before it.
  if (VirtualPacing()) writes_->WaitForAll();
  return *db;
}

// Does not wait for the set-up. That is the first job in the queue, so whatever is queued here
// runs after it.
sql::WriteQueue& LocalFriends::Writes() const {
  OpenDatabase();
  return *writes_;
}

// The hook is kept as well as passed on: one set before the database is open reaches the queue in
// OpenDatabase().
void LocalFriends::SetStepHook(std::function<void()> hook) {
  step_hook_ = std::move(hook);
  if (writes_) writes_->SetStepHook(step_hook_);
}

// Blocks until the queued writes are done. It does not open the database for this, since without a
// queue there is nothing to wait for.
void LocalFriends::FinishWrites() {
  if (writes_) writes_->WaitForAll();
}

void LocalFriends::HoldWrites(bool hold) {
  Writes().Hold(hold);
}

// Logs each failure, but tells the game of a lost connection just for the first one met while the
// service is started: the flag is set before the message is sent, and later failures end at the
// log.
void LocalFriends::Failed(const std::string& what) const {
  ServiceError(kArea, what);
  if (failure_reported_ || !started_) return;
  failure_reported_ = true;
  // A service that cannot reach its records has lost its connection, as the game sees it.
  auto on = handlers_.connection_state_changed;
  SendNextFrame(kArea, [on] {
    if (on) on(kConnectionNetworkError);
  });
}

void LocalFriends::Failed(const sql::Error& error) const {
  // Reads made while the database is being set up throw this as a matter of course. Treated as
  // failures, they would report a lost connection during an ordinary start.
  if (dynamic_cast<const NotReady*>(&error)) return;
  Failed(std::string(error.what()));
}

// Runs fn as an answer to the game, on a service that is alive, started and in the same epoch as
// now; otherwise fn is dropped without a word. The object is held weakly, so a pending answer does
// not keep it alive. It must be owned by a shared_ptr, since without one weak_from_this() is empty
// and no answer would arrive.
template <class Fn>
void LocalFriends::Later(const AnswerPlan& plan, Fn fn) {
  // The answer of a start that is still current, once the writes queued before it are done:
  // with wall-clock pacing it looks again on the next frame while they are not.
  struct Answer {
    std::weak_ptr<LocalFriends> weak;
    int epoch;
    // The last write queued when the answer was asked for. Writes queued after that do not hold
    // the answer up.
    sql::WriteQueue::Ticket barrier;
    // Shared because the answer is copied each time it is sent on to another frame, while fn may
    // carry state that must stay one.
    std::shared_ptr<Fn> fn;
    void operator()() const {
      auto self = weak.lock();
      if (!self || !self->started_ || self->epoch_ != epoch) return;
      if (barrier && !self->Done(barrier)) {
        // Sends a copy of itself to the next frame, where the checks for a live and current
        // service are made again.
        SendNextFrame(kArea, *this);
        return;
      }
      try {
        (*fn)(*self);
      } catch (const sql::Error& e) {
        // Catches what reads inside fn throw, so the functions given to Later() need no catch
        // block of their own. The rest of fn is skipped then.
        self->Failed(e);
      }
    }
  };
  SendAnswer(plan, kArea,
             Answer{weak_from_this(), epoch_, writes_ ? writes_->Last() : nullptr,
                    std::make_shared<Fn>(std::move(fn))});
}

// Queues the job before asking for the answer, so that Later() finds this job, or a later one, as
// the last in the queue and waits for it. By the time the answer runs, Wait() returns at once with
// the error text, empty on success. The job runs on the database's thread: it works from its
// captures and session_ and leaves the service's other fields alone.
template <class Answer>
void LocalFriends::Write(const AnswerPlan& plan, std::function<void(sql::Db&)> job, Answer answer) {
  sql::WriteQueue::Ticket ticket = Writes().Queue(std::move(job));
  Later(plan, [ticket, answer = std::move(answer)](LocalFriends& self) mutable {
    answer(self, self.Writes().Wait(ticket));
  });
}

// For changes whose success the game is not told of. A failure goes to Failed(), provided the run
// that asked for the write is still on.
void LocalFriends::Write(std::function<void(sql::Db&)> job) {
  Write(AnswerPlan(), std::move(job), [](LocalFriends& self, const std::string& error) {
    if (!error.empty()) self.Failed(error);
  });
}

// ---------------------------------------------------------------- device and accounts

void LocalFriends::Register() const {
  // Set before anything else, so repeated calls queue a single job. TakeIdentity() clears it when
  // the identity could not be read and no device id is known, and the next ReadIdentity() then
  // tries again.
  if (registering_) return;
  registering_ = true;
  // The id this device was given before, when its file holds one the database knows.
  std::optional<int64_t> known;
  if (!device_file_.empty()) {
    if (auto text = engine::ReadFile(device_file_.string(), nullptr, kMaxServiceFileBytes)) {
      auto parsed = json::ParseDocument(*text, "kithaven device");
      if (parsed.ok() && parsed.document.is_object()) {
        auto it = parsed.document.find("device");
        if (it != parsed.document.end() && it->is_number_integer()) {
          // Just a candidate: the job below looks it up in the database before using it, and a
          // device whose id is not found there gets a new row.
          known = it->get<int64_t>();
          // Remembered so that TakeIdentity() can tell whether the file has to be written again.
          device_file_id_ = *known;
        }
      } else {
        ServiceError(kArea, "the device file is damaged; this device is registered anew");
      }
    }
  }
  // A device registers once in its life.
  Writes().Queue([session = session_, known](sql::Db& db) {
    // A repeated attempt may find that an earlier job did register the device; a second row would
    // give it a new identity.
    if (session->device != 0) return;
    if (known && db.QueryInt("SELECT id FROM devices WHERE id = ?", {*known})) {
      session->device = *known;
      return;
    }
    // The account stays NULL until SignIn() names one or ReadIdentity() makes a guest.
    db.Exec("INSERT INTO devices(account) VALUES(NULL)");
    session->device = db.LastInsertId();
  });
}

// Asks the database's thread for the account and returns at once. The job fills an IdentityRead
// that the calling thread opens after the job is done, so the two need no lock. A read that was
// still under way is given up, as its ticket is replaced. Until TakeIdentity() picks up the new
// result, identity_ goes on holding the former account.
void LocalFriends::ReadIdentity() const {
  Register();
  auto read = std::make_shared<IdentityRead>();
  identity_job_ = Writes().Queue([session = session_, read](sql::Db& db) {
    const int64_t device = Registered(session->device, "device");
    std::optional<int64_t> account =
        db.QueryInt("SELECT account FROM devices WHERE id = ?", {device});
    if (!account) {
      // A device that never signed in plays as a guest of its own.
      sql::Transaction t(db);
      // Device 7 gets an account named guest7, without the email that would make it a registered
      // one.
      account = AccountNamed(db, "guest" + std::to_string(device), false);
      db.Exec("UPDATE devices SET account = ? WHERE id = ?", {*account, device});
      t.Commit();
    }
    // From here on the jobs further back in the queue write for this account, before the calling
    // thread has learned of it.
    session->account = *account;
    read->device = device;
    read->me.account = *account;
    sql::Statement s(db, "SELECT name, email, tester, payload FROM accounts WHERE id = ?",
                     {*account});
    if (s.Step()) {
      read->me.name = s.Text(0);
      read->me.email = s.Text(1);
      read->me.tester = s.Int(2) != 0;
      read->me.payload = s.Text(3);
    }
  });
  identity_read_ = read;
  // These edits were kept for an earlier read. Their writes were queued ahead of the new job, so
  // it finds them in the database.
  identity_edits_.clear();
}

// Takes over the result of ReadIdentity() once its job is done. With no read pending, or one still
// running, identity_ stays as it is.
void LocalFriends::TakeIdentity() const {
  if (!identity_job_ || !Done(identity_job_)) return;
  const std::string error = writes_->Wait(identity_job_);  // done: no wait
  std::shared_ptr<IdentityRead> read = std::move(identity_read_);
  // Dropped before the error is looked at, so a failed read is reported once and is not picked up
  // again by the next call.
  identity_job_.reset();
  if (!error.empty()) {
    identity_edits_.clear();
    // A registration that failed is tried again with the next read.
    if (device_id_ == 0) registering_ = false;
    throw sql::Error(error);
  }
  identity_ = std::move(read->me);
  // Lays the changes made during the read over its result, in the order they came. A payload set
  // after the job was queued, for example, is written behind it and so missing from what the job
  // read.
  for (const auto& edit : identity_edits_) edit(*identity_);
  identity_edits_.clear();
  device_id_ = read->device;
  // The device file names the device once it is registered; it is written when that changes.
  if (device_file_.empty() || device_id_ == device_file_id_) return;
  // Recorded now and not when the write ends, so that calls in between do not write the file
  // again.
  device_file_id_ = device_id_;
  json::Document d = json::Document::object();
  d["device"] = device_id_;
  engine::WriteFileInBackground(device_file_.string(), d.dump(1), [](const std::string&) {
    ServiceError(kArea, "cannot write the device file");
  });
}

// Brings the copy in line with a change to the database without waiting for a new read. The
// callers queue their write first.
void LocalFriends::EditIdentity(std::function<void(Identity&)> edit) {
  if (identity_) edit(*identity_);
  // A read still on its way knows nothing of the change.
  if (identity_job_) identity_edits_.push_back(std::move(edit));
}

// Gives the account as last read. The first call starts the read and throws NotReady until it is
// finished; under virtual pacing TakeIdentity() waits, so the first call can already answer. While
// a newer read is under way, the former account is returned.
const LocalFriends::Identity& LocalFriends::Me() const {
  if (!identity_ && !identity_job_) ReadIdentity();
  TakeIdentity();
  if (!identity_) throw NotReady();
  return *identity_;
}

int64_t LocalFriends::DeviceId() const {
  // Either throws or leaves device_id_ filled from a finished read.
  Me();
  return device_id_;
}

int64_t LocalFriends::AccountId() const {
  return Me().account;
}

// An id with no account gives an empty text.
std::string LocalFriends::AccountName(int64_t id) const {
  return Read().QueryText("SELECT name FROM accounts WHERE id = ?", {id}).value_or("");
}

// Queues the change of account and, behind it, a fresh read. AccountId() goes on giving the former
// account until that read has been taken up. A name that is refused is logged, and the account
// stays as it was.
void LocalFriends::SignIn(const std::string& name) {
  if (!IsAccountName(name)) {
    ServiceError(kArea, "an account name is one line of 1 to 64 characters");
    return;
  }
  Register();
  if (VirtualPacing()) {
    // A session that replays the same says at once that the database cannot be used.
    try {
      Reader();
    } catch (const sql::Error& e) {
      ServiceError(kArea, std::string("cannot sign in: the service's database cannot be used: ") +
                              e.what());
      return;
    }
  }
  Write([name, session = session_](sql::Db& db) {
    const int64_t device = Registered(session->device, "device");
    sql::Transaction t(db);
    const int64_t id = AccountNamed(db, name, true);
    // The synced revision belongs to the former account's save, so a real change of account sets
    // it to 0 and the next connected Init() hands over any save the new account has. Signing in to
    // the same account again matches no row and keeps the revision.
    db.Exec(
        "UPDATE devices SET account = ?, synced_revision = 0 WHERE id = ? AND "
        "(account IS NULL OR account != ?)",
        {id, device, id});
    t.Commit();
    // Comes after the commit: if the sign-in fails, the jobs behind it go on writing for the
    // former account.
    session->account = id;
  });
  ReadIdentity();
}

// The mark is written by a job behind the sign-in, so session_ holds the new account by then. The
// account is read a second time because the read queued by SignIn() runs before the mark is
// written.
void LocalFriends::SetPlayer(const std::string& name, bool tester) {
  SignIn(name);
  Write([tester, session = session_](sql::Db& db) {
    db.Exec("UPDATE accounts SET tester = ? WHERE id = ?",
            {int64_t(tester ? 1 : 0), Registered(session->account, "account")});
  });
  ReadIdentity();
}

// Sets the mark on the account of that name, which need not be the current player's. Returns an
// empty text on success, otherwise the reason. It blocks until the write is done, so that an error
// can be returned to the caller.
std::string LocalFriends::MarkTester(const std::string& name, bool tester) {
  if (!IsAccountName(name)) return "an account name is one line of 1 to 64 characters";
  try {
    // Taken before the write and the edit, since the comparison further down needs the old mark.
    const bool before = IsCurrentPlayerTester();
    const std::optional<int64_t> id =
        Read().QueryInt("SELECT id FROM accounts WHERE name = ?", {name});
    if (!id) return "no account named '" + name + "'";
    const std::string error = Writes().Wait(Writes().Queue([account = *id, tester](sql::Db& db) {
      db.Exec("UPDATE accounts SET tester = ? WHERE id = ?", {int64_t(tester ? 1 : 0), account});
    }));
    if (!error.empty()) return "the service's database cannot be used: " + error;
    // For another account the work ends here: both the copy in identity_ and tester_changed
    // concern the current player.
    if (!started_ || *id != AccountId()) return {};
    EditIdentity([tester](Identity& me) { me.tester = tester; });
    if (before == tester) return {};
    Next([](LocalFriends& self) {
      if (self.handlers_.tester_changed) GuardedCall(kArea, self.handlers_.tester_changed);
    });
  } catch (const sql::Error& e) {
    return std::string("the service's database cannot be used: ") + e.what();
  }
  return {};
}

// Calls Me() to bring identity_ up to date. If that throws, an account read earlier still answers;
// the email, tester and payload getters work the same way.
std::string LocalFriends::GetPlayerName() const {
  if (!started_) return {};
  try {
    Me();
  } catch (const sql::Error& e) {
    Failed(e);
  }
  // A guest has no name the player chose.
  if (!identity_ || identity_->email.empty()) return {};
  return identity_->name;
}

std::string LocalFriends::GetPlayerEmail() const {
  if (!started_) return {};
  try {
    Me();
  } catch (const sql::Error& e) {
    Failed(e);
  }
  return identity_ ? identity_->email : std::string();
}

bool LocalFriends::IsCurrentPlayerTester() const {
  if (!started_) return false;
  try {
    Me();
  } catch (const sql::Error& e) {
    Failed(e);
  }
  return identity_ && identity_->tester;
}

// Counts rows of type 1, the type Befriend() writes; Daily, Inbox and Outbox rows are left out.
// While the database is not ready the count is 0.
int LocalFriends::GetFriendCount() const {
  if (!started_) return 0;
  try {
    return static_cast<int>(
        Read()
            .QueryInt("SELECT COUNT(*) FROM friends WHERE owner = ? AND type = 1", {AccountId()})
            .value_or(0));
  } catch (const sql::Error& e) {
    Failed(e);
    return 0;
  }
}

// The id of a friend is the account's name, so name and nick are the same text. An unknown account
// gives the default data, and a known one without a friends row has the type Unknown.
FriendData LocalFriends::GetFriendData(const std::string& id) const {
  FriendData data;
  if (!started_) return data;
  try {
    sql::Db& db = Read();
    auto friend_id = db.QueryInt("SELECT id FROM accounts WHERE name = ?", {id});
    if (!friend_id) return data;
    data.name = id;
    data.nick = id;
    data.type = TypeOf(db.QueryInt("SELECT type FROM friends WHERE owner = ? AND friend = ?",
                                   {AccountId(), *friend_id})
                           .value_or(0));
  } catch (const sql::Error& e) {
    Failed(e);
  }
  return data;
}

// ---------------------------------------------------------------- start

bool LocalFriends::Init(const std::string& folder) {
  // A second start ends the first. Answers still on their way to the earlier run are dropped, and
  // the service stays stopped if this start then fails.
  if (started_) Destroy();
  AnswerPlan plan = init_answers_.Next();
  if (plan.fail) {
    ServiceError(kArea, "start from '" + folder + "' failed: " + plan.reason);
    return false;
  }
  std::string relative = folder;
  while (!relative.empty() && relative.back() == '/') relative.pop_back();
  bool found = false;
  // The first root that holds the folder ends the search. With an error_code, is_directory()
  // answers false for a path it cannot look at instead of throwing.
  for (const fs::path& root : roots_) {
    auto dir = ResolveInside(root, relative);
    std::error_code ec;
    if (dir && fs::is_directory(*dir, ec)) {
      found = true;
      break;
    }
  }
  if (!found) {
    ServiceError(kArea, "no configuration folder '" + folder + "'");
    return false;
  }
  configured_gifts_.clear();
  // A search of its own: the file is taken from the first root that has it, which need not be the
  // root found above. A missing file leaves the list of gifts empty, and one that cannot be read
  // is logged; the start goes on in both cases.
  for (const fs::path& root : roots_) {
    auto file = ResolveInside(root, relative + "/config.tbl");
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) continue;
    std::string error;
    configured_gifts_ = ReadConfiguredGifts(*file, error);
    if (!error.empty()) ServiceError(kArea, error);
    break;
  }
  try {
    // Another installation may have changed the account since: it is read again, on the
    // database's thread after its set-up; the first answer comes once it is done.
    ReadIdentity();
    // Waits for the read, so that a database that cannot be used already fails the start. With
    // wall-clock pacing the same error comes later, through Failed().
    if (VirtualPacing()) Me();
  } catch (const sql::Error& e) {
    ServiceError(kArea, std::string("the service's database cannot be used: ") + e.what());
    return false;
  }
  started_ = true;
  // Raised before the call of Later() below, which stores the current number in its answer.
  ++epoch_;
  started_folder_ = relative;
  conflict_reported_ = false;
  // Starting again from 0 hands over once more whatever an earlier run delivered but the game did
  // not confirm.
  handed_gifts_ = handed_help_ = handed_visits_ = 0;
  AnswerPlan state_plan = connection_answers_.Next();
  // A planned failure takes the place of first_state_ and reaches the game as a network error.
  const int state = state_plan.fail ? kConnectionNetworkError : first_state_;
  // Moved into the answer and cleared, so that one RequestRecreation() leads to one
  // finish_recreation.
  const bool recreated = recreation_pending_;
  recreation_pending_ = false;
  Later(state_plan, [state, recreated](LocalFriends& self) {
    // A cloud save newer than this device's comes before the state, so that the loading that
    // waits for the state can still apply it.
    const int64_t account = self.AccountId();
    const int64_t revision = self.CloudRevision(account);
    const int64_t synced =
        self.Read()
            .QueryInt("SELECT synced_revision FROM devices WHERE id = ?", {self.DeviceId()})
            .value_or(0);
    // The steps that end a start, put in a function because they run either at once or after a
    // cloud save has been written. The state comes first, then the waiting messages if it is
    // connected, then the end of a recreation.
    const auto tell_state = [state, recreated](LocalFriends& self) {
      if (self.handlers_.connection_state_changed)
        GuardedCall(kArea, [&] { self.handlers_.connection_state_changed(state); });
      if (state == kConnectionConnected) self.DeliverInbox();
      if (recreated && self.handlers_.finish_recreation)
        GuardedCall(kArea, self.handlers_.finish_recreation);
    };
    // Revision 0 means that the account has no cloud save. With revision 5 kept and 4 synced the
    // save is handed over; with 5 and 5 the device has it already.
    if (state == kConnectionConnected && revision != 0 && revision != synced) {
      const auto conflicted = [tell_state](LocalFriends& self, std::optional<std::string> handed) {
        if (handed) {
          self.conflict_reported_ = true;
          const auto& on = self.handlers_.ingame_data_conflicted;
          if (on) GuardedCall(kArea, [&] { on(*handed); });
        }
        tell_state(self);
      };
      // A folder returned here means that conflicted runs later and tells the state itself.
      // Without the return, the state would be told twice.
      if (self.HandOver(account, "cloud", conflicted)) return;
    }
    tell_state(self);
  });
  return true;
}

void LocalFriends::Destroy() {
  // The database stays open: the game may destroy the service from inside one of its answers.
  started_ = false;
  panel_open_ = false;
  // Answers and finished hand-over files compare this number and drop out. Database jobs already
  // queued still run.
  ++epoch_;
}

// Adds the gifts not yet accepted to the open help requests of the player's friends, so 2 gifts
// and 3 requests make 5. The join through friends leaves out requests from other players.
double LocalFriends::MessageCount() const {
  sql::Db& db = Read();
  const int64_t me = AccountId();
  const int64_t gifts =
      db.QueryInt("SELECT COUNT(*) FROM gifts WHERE recipient = ? AND accepted = 0", {me}).value_or(0);
  const int64_t requests =
      db.QueryInt("SELECT COUNT(*) FROM help_requests r JOIN friends f ON f.owner = ? AND "
                  "f.friend = r.requester AND f.type = 1 WHERE r.helper IS NULL",
                  {me})
          .value_or(0);
  return static_cast<double>(gifts + requests);
}

// What waits for the player: the message count, help that friends sent, the actions of friends
// who visited and gifts accepted before. Each stays waiting until its receipt is confirmed.
void LocalFriends::DeliverInbox() {
  sql::Db& db = Read();
  const int64_t me = AccountId();
  struct Help {
    int64_t id;
    std::string helper;
    std::string item;
  };
  std::vector<Help> helped;
  {
    // The rows are copied and the statement is closed before any handler runs, so no query of this
    // function is open while the game's code uses the same connection.
    sql::Statement s(db,
                     "SELECT r.id, a.name, r.item_id FROM help_requests r JOIN accounts a ON "
                     "a.id = r.helper WHERE r.requester = ? AND r.delivered = 0 AND r.id > ? "
                     "ORDER BY r.id",
                     {me, handed_help_});
    while (s.Step()) helped.push_back(Help{s.Int(0), s.Text(1), s.Text(2)});
  }
  // Moved on before the handlers run, so a handler that leads back here does not get the same help
  // a second time in this run.
  if (!helped.empty()) handed_help_ = helped.back().id;
  const double count = MessageCount();
  const FriendsHandlers& h = handlers_;
  if (h.message_count_changed) GuardedCall(kArea, [&] { h.message_count_changed(count); });
  for (const Help& help : helped) {
    if (h.help_request_confirmed)
      GuardedCall(kArea, [&] {
        h.help_request_confirmed(help.helper, help.item, Receipt(kHelpReceipt, help.id));
      });
  }
  HandOverVisitActions();
  HandOverGifts();
}

void LocalFriends::HandOverVisitActions() {
  // Without visit_friend_ nothing is read and the mark does not move, so the actions go on waiting
  // in the table.
  if (!visit_friend_) return;
  std::vector<ReceivedAction> actions;
  {
    sql::Statement s(Read(),
                     "SELECT v.id, v.payload, a.name FROM visit_actions v JOIN accounts a ON "
                     "a.id = v.sender WHERE v.recipient = ? AND v.delivered = 0 AND v.id > ? "
                     "ORDER BY v.id LIMIT ?",
                     {AccountId(), handed_visits_, kVisitActionBatch});
    while (s.Step()) {
      // Marks how far this run has handed actions over; delivered stays 0 in the table until the
      // game confirms the receipt.
      handed_visits_ = s.Int(0);
      actions.push_back(ReceivedAction{s.Text(1), s.Text(2), Receipt(kVisitReceipt, s.Int(0))});
    }
  }
  if (actions.empty()) return;
  if (handlers_.receive_visit_actions)
    GuardedCall(kArea, [&] { handlers_.receive_visit_actions(actions); });
  // A full batch may mean that more rows wait. For 1200 actions the calls carry 500, 500 and 200,
  // and the short one ends it; exactly 500 lead to one more look that finds nothing.
  if (static_cast<int64_t>(actions.size()) == kVisitActionBatch)
    Next([](LocalFriends& self) { self.HandOverVisitActions(); });
}

// Hands over gifts that are accepted but not yet taken, one handler call for each. DeliverInbox()
// comes here for gifts left from before, and AcceptGifts() for those just accepted.
void LocalFriends::HandOverGifts() {
  std::vector<std::pair<int64_t, std::string>> gifts;
  {
    sql::Statement s(Read(),
                     "SELECT id, gift_id FROM gifts WHERE recipient = ? AND accepted = 1 AND "
                     "taken = 0 AND id > ? ORDER BY id LIMIT ?",
                     {AccountId(), handed_gifts_, kGiftBatch});
    while (s.Step()) gifts.emplace_back(s.Int(0), s.Text(1));
  }
  if (gifts.empty()) return;
  // Moved on before the handlers run, so that a call back into this function does not repeat a
  // gift. For gifts 1 to 120 it goes to 50, 100 and 120 over three rounds.
  handed_gifts_ = gifts.back().first;
  for (const auto& [id, gift] : gifts) {
    if (handlers_.gift_accepted)
      GuardedCall(kArea, [&] { handlers_.gift_accepted(gift, Receipt(kGiftReceipt, id)); });
  }
  if (static_cast<int64_t>(gifts.size()) == kGiftBatch)
    Next([](LocalFriends& self) { self.HandOverGifts(); });
}

// Marks rows as delivered or taken, after which no later run hands them over again. The callback
// is not called for an empty list or a service that is not started.
void LocalFriends::ConfirmReceipts(const std::vector<std::string>& receipts, ConfirmCallback done) {
  if (!started_ || receipts.empty()) return;
  Write(
      AnswerPlan(),
      [receipts, session = session_](sql::Db& db) {
        const int64_t account = Registered(session->account, "account");
        // The game forgets a receipt once it is confirmed: the confirmation is on the disk first.
        sql::SyncedCommits synced(db);
        // The list is confirmed as a whole. After an error the callback gets an empty list, and
        // the game can send the same receipts again.
        sql::Transaction t(db);
        for (const std::string& receipt : receipts)
          if (auto statement = TakenStatement(receipt, account))
            db.Exec(statement->first, statement->second);
        t.Commit();
        db.AfterStep();
      },
      [receipts, done = std::move(done)](LocalFriends& self, const std::string& error) {
        if (!error.empty()) self.Failed(error);
        // On success the callback gets back the list it was given, so the caller knows which
        // receipts it may forget.
        if (done) done(error.empty() ? receipts : std::vector<std::string>());
      });
}

// ---------------------------------------------------------------- cloud save and payload

int64_t LocalFriends::CloudRevision(int64_t account) const {
  // An account without a cloud save gives 0; the first save kept has revision 1.
  return Read()
      .QueryInt("SELECT revision FROM cloud_saves WHERE account = ?", {account})
      .value_or(0);
}

std::string LocalFriends::HandOverFolder() const {
  if (service_folder_.empty()) return {};
  return (service_folder_ / "handover").string();
}

// Puts the account's cloud save into user.tbl in a folder of this device and calls then
// afterwards. A returned folder means that then will come, provided this run lasts, and not that
// the file is there yet; no value means that then is not called. Without a service folder there is
// nowhere to put the save.
std::optional<std::string> LocalFriends::HandOver(int64_t account, const std::string& kind,
                                                  HandedOver then) {
  if (service_folder_.empty()) return std::nullopt;
  auto data = Read().QueryText("SELECT data FROM cloud_saves WHERE account = ?", {account});
  // Device 3 visiting a friend gets handover/device-3/visit. The separate folder for each kind
  // keeps a visited town from overwriting a save that waits to be applied.
  const std::string folder =
      (service_folder_ / "handover" / ("device-" + std::to_string(DeviceId())) / kind).string();
  const std::string file = folder + "/user.tbl";
  // Each step is checked before anything is made, written or removed there.
  std::string error;
  bool handed = engine::MakeFolder(folder, &error);
  // The account has no save, so a file left from an earlier hand-over must go, or the game would
  // take it for this account's.
  if (handed && !data && engine::FileSize(file) && !engine::RemoveFile(file, &error))
    handed = false;
  if (!handed) {
    ServiceError(kArea, "refused to hand over a save in " + folder + ": " + error);
    return std::nullopt;
  }
  // There is no file to write. The folder is handed over without a user.tbl, and then goes through
  // Next() instead of being called from inside this function.
  if (!data) {
    Next([folder, then = std::move(then)](LocalFriends& self) { then(self, folder); });
    return folder;
  }
  // The game reads the file once it is whole on the disk; the frame that asked does not wait.
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(
      {engine::FileWrite{file, std::make_shared<const std::string>(std::move(*data))}});
  engine::WhenFileWritesDone(
      ticket, 0,
      [weak = weak_from_this(), epoch = epoch_, folder,
       then = std::move(then)](const engine::FileWriteResult& result) {
        auto self = weak.lock();
        // The checks of Later(), repeated because this answer comes from the file writer: the
        // write may end after Destroy() or in a later run.
        if (!self || !self->started_ || self->epoch_ != epoch) return;
        if (!result.ok)
          ServiceError(kArea, "refused to hand over a save in " + folder + ": " + result.error);
        try {
          // A failed write still calls then, without a folder, so that a start waiting for it can
          // go on and tell its state.
          then(*self, result.ok ? std::optional<std::string>(folder) : std::nullopt);
        } catch (const sql::Error& e) {
          self->Failed(e);
        }
      });
  return folder;
}

std::string LocalFriends::GetIngameDataPayload() const {
  if (!started_) return {};
  try {
    Me();
  } catch (const sql::Error& e) {
    Failed(e);
  }
  return identity_ ? identity_->payload : std::string();
}

void LocalFriends::SetIngameDataPayload(const std::string& payload) {
  if (!started_) return;
  Write([payload, session = session_](sql::Db& db) {
    db.Exec("UPDATE accounts SET payload = ? WHERE id = ?",
            {payload, Registered(session->account, "account")});
  });
  // Changes the copy at once, so GetIngameDataPayload() returns the new text before the write is
  // done.
  EditIdentity([payload](Identity& me) { me.payload = payload; });
}

void LocalFriends::MergeIngameDataPayload(const std::string& payload) {
  // The service keeps what it holds; an empty payload takes the merged one.
  if (!started_ || payload.empty()) return;
  Write([payload, session = session_](sql::Db& db) {
    db.Exec("UPDATE accounts SET payload = ? WHERE id = ? AND payload = ''",
            {payload, Registered(session->account, "account")});
  });
  // The same rule as in the statement above, applied to the copy: a payload that is already there
  // stays.
  EditIdentity([payload](Identity& me) {
    if (me.payload.empty()) me.payload = payload;
  });
}

// Reads the save into memory and queues its upload. The answer is a text that begins with true or
// false; a file that is empty, too large or unreadable gives false.
std::string LocalFriends::SetIngameData(const std::string& path) {
  if (!started_) return "false (not started)";
  fs::path file = path;
  // A relative path is taken from the first root alone; the other roots are not searched.
  if (file.is_relative() && !roots_.empty()) file = roots_.front() / file;
  auto bytes = engine::ReadFile(file.string(), nullptr, kMaxSaveBytes);
  if (!bytes || bytes->empty()) return "false (cannot read '" + path + "')";
  {
    // Shared, because std::function copies what its closure holds, and a save can be as large as
    // 32 MiB.
    auto data = std::make_shared<const std::string>(std::move(*bytes));
    const std::string checksum = engine::ChecksumText(*data);
    Write([session = session_, data, checksum](sql::Db& db) {
      const int64_t account = Registered(session->account, "account");
      const int64_t device = session->device;
      sql::Transaction t(db);
      // Revisions count up by one: 1 for a first save, 8 after 7. Reading the old number and
      // writing the new one in the same transaction keeps two installations from giving one number
      // to different saves.
      const int64_t revision =
          db.QueryInt("SELECT revision FROM cloud_saves WHERE account = ?", {account}).value_or(0) +
          1;
      db.Exec(
          "INSERT INTO cloud_saves(account, revision, size, checksum, data) "
          "VALUES(?, ?, ?, ?, ?) ON CONFLICT(account) DO UPDATE SET revision = "
          "excluded.revision, size = excluded.size, checksum = excluded.checksum, "
          "data = excluded.data",
          {account, revision, static_cast<int64_t>(data->size()), checksum, sql::Blob{*data}});
      // The device counts as having the save it just sent; otherwise the next Init() would hand it
      // back as a conflict.
      db.Exec("UPDATE devices SET synced_revision = ? WHERE id = ?", {revision, device});
      t.Commit();
      db.AfterStep();
    });
  }
  // The upload is on its way; a failure to keep it is logged when its answer comes.
  return "true";
}

// True means that the sync was accepted, not that it is over. The inbox is delivered first and
// sync_ingame_data is called after it.
bool LocalFriends::SyncIngameData() {
  if (!started_) return false;
  Next([](LocalFriends& self) {
    self.DeliverInbox();
    if (self.handlers_.sync_ingame_data) GuardedCall(kArea, self.handlers_.sync_ingame_data);
  });
  return true;
}

// Gives the late answer to apply_ingame_data when that returned -1. switch_from_ holds the former
// account while a switch waits for it; at 0 none does, and the call just notes the result.
void LocalFriends::CompleteApplyIngameData(bool ok) {
  completed_apply_ = ok;
  if (switch_from_ == 0) return;
  // Cleared before the answer is sent, so a second call does not bring a second player_login.
  switch_from_ = 0;
  Next([](LocalFriends& self) {
    if (self.handlers_.player_login) GuardedCall(kArea, self.handlers_.player_login);
  });
}

// ---------------------------------------------------------------- purchases

void LocalFriends::Purchase(const std::string& payload) {
  if (!started_) return;
  Write([payload, session = session_](sql::Db& db) {
    // The unique index purchases_once makes OR IGNORE skip a payload the account already has. The
    // first row stays, and with it its place in the order of RestorePurchases().
    db.Exec("INSERT OR IGNORE INTO purchases(account, payload) VALUES(?, ?)",
            {Registered(session->account, "account"), payload});
  });
}

// Gives the payloads of the current account, oldest first. Database errors, NotReady among them,
// pass to the caller.
std::vector<std::string> LocalFriends::kept_purchases() const {
  std::vector<std::string> out;
  sql::Statement s(Read(), "SELECT payload FROM purchases WHERE account = ? ORDER BY id",
                   {AccountId()});
  while (s.Step()) out.push_back(s.Text(0));
  return out;
}

void LocalFriends::RestorePurchases() {
  if (!started_) return;
  std::vector<std::string> kept;
  try {
    kept = kept_purchases();
  } catch (const sql::Error& e) {
    Failed(e);
    return;
  }
  // Each purchase goes back in an answer of its own. The list was copied beforehand, so the
  // answers do not read the database.
  for (const std::string& payload : kept) {
    Next([payload](LocalFriends& self) {
      if (self.handlers_.restore_purchase) self.handlers_.restore_purchase(payload);
    });
  }
}

// ---------------------------------------------------------------- counts and small requests

bool LocalFriends::SetWishlistItems(const std::vector<std::string>& ids) {
  // The list and the count are kept even when the service is not started; false then says that
  // nothing was written.
  wishlist_ = ids;
  ++wishlist_sends_;
  if (!started_) return false;
  // The whole list replaces the account's list in one transaction, in the order given.
  Write([ids, session = session_](sql::Db& db) {
    const int64_t account = Registered(session->account, "account");
    sql::Transaction t(db);
    db.Exec("DELETE FROM wishlists WHERE account = ?", {account});
    // Positions start at 1 and give Wishlist() its order. An item named twice is kept twice, since
    // the key is the account with the position.
    for (std::size_t i = 0; i < ids.size(); ++i)
      db.Exec("INSERT INTO wishlists(account, position, item_id) VALUES(?, ?, ?)",
              {account, static_cast<int64_t>(i + 1), ids[i]});
    t.Commit();
  });
  return true;
}

// Works for the name of any account, the player's own or a friend's. An unknown name and an empty
// list look the same to the caller.
std::vector<std::string> LocalFriends::Wishlist(const std::string& name) const {
  std::vector<std::string> out;
  if (!started_) return out;
  try {
    sql::Statement s(Read(),
                     "SELECT w.item_id FROM wishlists w JOIN accounts a ON a.id = w.account "
                     "WHERE a.name = ? ORDER BY w.position",
                     {name});
    while (s.Step()) out.push_back(s.Text(0));
  } catch (const sql::Error& e) {
    Failed(e);
  }
  return out;
}

// Draws no dialog: the request is noted as a text in shown_, as UnlockAvatar() and Open() do with
// theirs.
bool LocalFriends::ShowHelpRequestDialog(const std::string& item_id) {
  if (!started_ || item_id.empty()) return false;
  shown_.push_back("help request " + item_id);
  return true;
}

bool LocalFriends::UnlockAvatar(const std::string& avatar_id) {
  if (!started_ || avatar_id.empty()) return false;
  shown_.push_back("avatar " + avatar_id);
  return true;
}

// Works on a service that is not started too. ClosePanel() and VisitFriend() look at panel_open_
// to decide whether the game must be told that the panel closed.
void LocalFriends::Open(const std::string& tab_id) {
  panel_open_ = true;
  shown_.push_back(tab_id.empty() ? std::string("panel") : "panel " + tab_id);
}

// Reads the list named gifts from a data file. One entry that is not a text, or is empty, rejects
// the whole list, so the caller gets either a complete list or an empty one with the reason in
// error.
std::vector<std::string> LocalFriends::ReadConfiguredGifts(const fs::path& file,
                                                           std::string& error) {
  std::vector<std::string> gifts;
  auto text = engine::ReadFile(file.string(), &error, kMaxServiceFileBytes);
  if (!text) {
    error = file.string() + ": " + error;
    return gifts;
  }
  DataReadOptions options;
  options.root_name = "khv_config";
  options.resolve_names = false;
  DataReadResult read = ReadDataText(*text, file.string(), options);
  if (!read) {
    error = read.error;
    return gifts;
  }
  const Value list = read.table->RawGet("gifts");
  if (!list.IsTable()) {
    error = file.string() + ": expected a list of gift ids in gifts";
    return gifts;
  }
  for (const Value& id : list.AsTable()->ListPart()) {
    if (!id.IsString() || id.AsString().empty()) {
      error = file.string() + ": a gift id is a text";
      return {};
    }
    gifts.push_back(id.AsString());
  }
  return gifts;
}

// Lists what SendGift() accepts: the configured gifts in the order of their file, then the other
// items sorted by id. With b and a configured and counts for a and c, the result is b, a, c. An
// item needs an entry in gift_counts_, even one of 0, or one in locked_ that says false.
std::vector<std::string> LocalFriends::GiftIds() const {
  std::vector<std::string> items;
  for (const auto& [id, count] : gift_counts_) items.push_back(id);
  for (const auto& [id, locked] : locked_)
    if (!locked) items.push_back(id);
  std::sort(items.begin(), items.end());
  // unique() removes equal neighbours, hence the sort before it; an id that stands in both maps
  // would otherwise appear twice.
  items.erase(std::unique(items.begin(), items.end()), items.end());
  std::vector<std::string> gifts = configured_gifts_;
  for (std::string& id : items)
    if (std::find(gifts.begin(), gifts.end(), id) == gifts.end()) gifts.push_back(std::move(id));
  return gifts;
}

// An id without an entry counts as 0, as in GiftCount() and HelpRequestCount().
double LocalFriends::ResourceCount(const std::string& id) const {
  auto it = counts_.find(id);
  return it == counts_.end() ? 0 : it->second;
}

double LocalFriends::GiftCount(const std::string& id) const {
  auto it = gift_counts_.find(id);
  return it == gift_counts_.end() ? 0 : it->second;
}

double LocalFriends::HelpRequestCount(const std::string& id) const {
  auto it = help_counts_.find(id);
  return it == help_counts_.end() ? 0 : it->second;
}

// No value means that there is no entry for the item, which differs from an entry that says it is
// not locked.
std::optional<bool> LocalFriends::GiftLocked(const std::string& id) const {
  auto it = locked_.find(id);
  if (it == locked_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> LocalFriends::Stat(const std::string& name) const {
  auto it = stats_.find(name);
  if (it == stats_.end()) return std::nullopt;
  return it->second;
}

// No value stands for an unknown account as well as for one without a save. Database errors pass
// to the caller.
std::optional<std::string> LocalFriends::CloudSave(const std::string& name) const {
  sql::Db& db = Read();
  auto id = db.QueryInt("SELECT id FROM accounts WHERE name = ?", {name});
  if (!id) return std::nullopt;
  return db.QueryText("SELECT data FROM cloud_saves WHERE account = ?", {*id});
}

// ---------------------------------------------------------------- visits

void LocalFriends::CompleteVisitFriend(bool ok) {
  completed_visit_ = ok;
}

// The outcome comes through visit_actions_sent: code 0 once the actions are committed, or code 1
// with a reason.
void LocalFriends::SendVisitActions(const std::string& friend_id,
                                    const std::vector<std::string>& actions) {
  AnswerPlan plan = send_answers_.Next();
  // Makes the answer for a given response. A refusal passes an empty error and keeps its response;
  // an error of the write takes the place of the OK.
  auto answer = [](const SendResponse& response) {
    return [response](LocalFriends& self, const std::string& error) {
      SendResponse r = error.empty() ? response : SendResponse{1, error};
      if (!error.empty()) self.Failed(error);
      if (self.handlers_.visit_actions_sent) self.handlers_.visit_actions_sent(r);
    };
  };
  std::optional<SendResponse> refused;
  if (plan.fail) refused = SendResponse{1, plan.reason};
  if (!refused && !started_) refused = SendResponse{1, "not started"};
  std::optional<int64_t> recipient;
  int64_t sender = 0;
  if (!refused) {
    try {
      recipient = Read().QueryInt("SELECT id FROM accounts WHERE name = ?", {friend_id});
      sender = AccountId();
      if (!recipient) refused = SendResponse{1, "unknown player '" + friend_id + "'"};
    } catch (const sql::Error& e) {
      Failed(e);
      refused = SendResponse{1, e.what()};
    }
  }
  if (refused) {
    // A refusal goes through Later() with the same plan as a success, so the handler is not called
    // from inside this function.
    Later(plan, [refused = *refused, answer](LocalFriends& self) { answer(refused)(self, ""); });
    return;
  }
  Write(
      plan,
      [sender, to = *recipient, actions](sql::Db& db) {
        // One transaction for the list, so the friend receives these actions together and not a
        // part of them.
        sql::Transaction t(db);
        for (const std::string& action : actions)
          db.Exec("INSERT INTO visit_actions(sender, recipient, payload) VALUES(?, ?, ?)",
                  {sender, to, action});
        t.Commit();
      },
      answer(SendResponse{0, "OK"}));
}

// ---------------------------------------------------------------- server time and focus

void LocalFriends::SetServerTimeOffset(double seconds) {
  // The table allows just the row with id 1, so a second call replaces the offset. It lies in the
  // shared database and so holds for the other installations that use it.
  Write([seconds](sql::Db& db) {
    db.Exec(
        "INSERT INTO server_clock(id, offset) VALUES(1, ?) ON CONFLICT(id) DO UPDATE "
        "SET offset = excluded.offset",
        {seconds});
  });
}

// False means that the callback will not be called. A planned failure still returns true and gives
// the callback code 1 with the reason.
bool LocalFriends::GetServerTime(ServerTimeCallback callback) {
  if (!started_ || refuse_time_ || !callback) return false;
  AnswerPlan plan = time_answers_.Next();
  Later(plan, [plan, callback = std::move(callback)](LocalFriends& self) {
    if (plan.fail) {
      callback(ServerTimeResponse{1, plan.reason}, 0);
      return;
    }
    // Read when the answer runs and not when it is asked for, so an offset queued just before
    // already counts. A device time of 1000 with an offset of 3600 gives 4600; without a row the
    // offset is 0.
    const double offset = [&] {
      sql::Statement s(self.Read(), "SELECT offset FROM server_clock WHERE id = 1");
      return s.Step() ? s.Real(0) : 0.0;
    }();
    callback(ServerTimeResponse{0, "OK"}, engine::DeviceTime() + offset);
  });
  return true;
}

void LocalFriends::OnFocusGained() {
  Next([](LocalFriends& self) {
    if (self.handlers_.focus_gain) self.handlers_.focus_gain();
  });
}

void LocalFriends::ReportConnectionState(int state) {
  Next([state](LocalFriends& self) {
    if (self.handlers_.connection_state_changed) self.handlers_.connection_state_changed(state);
  });
}

// amount is the new count, not a difference. ResourceCount() returns it at once, while the game's
// handler hears of it through Next().
void LocalFriends::ChangeResourceCount(const std::string& id, double amount) {
  counts_[id] = amount;
  Next([id, amount](LocalFriends& self) {
    if (self.handlers_.resource_count_changed) self.handlers_.resource_count_changed(id, amount);
  });
}

// ---------------------------------------------------------------- the player's panel

std::string LocalFriends::Befriend(const std::string& name) {
  // Gives the reason for a refusal, or an empty text once the write is queued. A failure of the
  // write itself shows up later, through Failed(); the other panel functions that return a text
  // and write do the same.
  if (!started_) return "the service is not started";
  if (!IsAccountName(name)) return "no player '" + name + "'";
  try {
    const int64_t me = AccountId();
    auto other = Read().QueryInt("SELECT id FROM accounts WHERE name = ?", {name});
    if (!other) return "no player '" + name + "'";
    if (*other == me) return "a player cannot befriend themselves";
    // A friendship is two rows, one seen from each side, because the queries look it up by owner.
    // Both are written in one transaction, so it cannot end up one-sided. Repeating the call
    // replaces the rows and sets their type to 1 again.
    Write([me, other = *other](sql::Db& db) {
      sql::Transaction t(db);
      db.Exec("INSERT OR REPLACE INTO friends(owner, friend, type) VALUES(?, ?, 1)", {me, other});
      db.Exec("INSERT OR REPLACE INTO friends(owner, friend, type) VALUES(?, ?, 1)", {other, me});
      t.Commit();
    });
  } catch (const sql::Error& e) {
    Failed(e);
    return e.what();
  }
  return {};
}

// The gift must be one that GiftIds() offers, and the receiver a known account and a friend of
// type 1. The gift then counts in the friend's messages until AcceptGifts() runs there.
std::string LocalFriends::SendGift(const std::string& friend_name, const std::string& gift_id) {
  if (!started_) return "the service is not started";
  const std::vector<std::string> offered = GiftIds();
  if (std::find(offered.begin(), offered.end(), gift_id) == offered.end())
    return "the panel offers no gift '" + gift_id + "'";
  try {
    sql::Db& db = Read();
    const int64_t me = AccountId();
    auto other = db.QueryInt("SELECT id FROM accounts WHERE name = ?", {friend_name});
    // The order matters: other is read by the second query, which is skipped when there is no such
    // account.
    if (!other || !db.QueryInt("SELECT 1 FROM friends WHERE owner = ? AND friend = ? AND type = 1",
                               {me, *other}))
      return "'" + friend_name + "' is not a friend";
    Write(
        AnswerPlan(),
        [me, other = *other, gift_id](sql::Db& w) {
          // The job uses the connection it is given as w. db above belongs to the calling thread.
          sql::Transaction t(w);
          w.Exec("INSERT INTO gifts(sender, recipient, gift_id) VALUES(?, ?, ?)",
                 {me, other, gift_id});
          t.Commit();
          w.AfterStep();
        },
        [friend_name, gift_id](LocalFriends& self, const std::string& error) {
          if (!error.empty()) {
            self.Failed(error);
            return;
          }
          if (self.handlers_.gift_sent) self.handlers_.gift_sent(friend_name, gift_id);
        });
  } catch (const sql::Error& e) {
    Failed(e);
    return e.what();
  }
  return {};
}

// Names no friend: helper stays NULL, and the request shows up for each player who has the
// requester as a friend, until one of them answers it.
std::string LocalFriends::SendHelpRequest(const std::string& item_id) {
  if (!started_) return "the service is not started";
  if (item_id.empty()) return "no item";
  try {
    const int64_t me = AccountId();
    Write(
        AnswerPlan(),
        [me, item_id](sql::Db& db) {
          db.Exec("INSERT INTO help_requests(requester, item_id) VALUES(?, ?)", {me, item_id});
        },
        [item_id](LocalFriends& self, const std::string& error) {
          if (!error.empty()) {
            self.Failed(error);
            return;
          }
          if (self.handlers_.help_request_sent) self.handlers_.help_request_sent(item_id);
        });
  } catch (const sql::Error& e) {
    Failed(e);
    return e.what();
  }
  return {};
}

// Returns how many gifts were waiting; accepting them and handing them over follows in the answer.
// With 3 gifts and 2 help requests waiting it returns 3, and the game then hears of 2 messages.
int LocalFriends::AcceptGifts() {
  if (!started_) return 0;
  int64_t waiting = 0;
  try {
    const int64_t me = AccountId();
    waiting = Read()
                  .QueryInt("SELECT COUNT(*) FROM gifts WHERE recipient = ? AND accepted = 0", {me})
                  .value_or(0);
    if (waiting == 0) return 0;
    // The count once these gifts are accepted, as the panel shows it now.
    const double count = MessageCount() - static_cast<double>(waiting);
    Write(
        AnswerPlan(),
        [me](sql::Db& db) {
          // Chooses the gifts by condition and not by a list of ids, so one that arrives before
          // the job runs is accepted with the others.
          db.Exec("UPDATE gifts SET accepted = 1 WHERE recipient = ? AND accepted = 0", {me});
        },
        [count](LocalFriends& self, const std::string& error) {
          if (!error.empty()) self.Failed(error);
          // Has to come after the update, since it looks for accepted = 1 and would not find these
          // gifts before.
          self.HandOverGifts();
          if (self.handlers_.message_count_changed) self.handlers_.message_count_changed(count);
        });
  } catch (const sql::Error& e) {
    Failed(e);
    return 0;
  }
  return static_cast<int>(waiting);
}

// Enters the player as helper in the open requests of friends and returns how many there were when
// asked. Each requester learns of it when DeliverInbox() runs for their account.
int LocalFriends::AnswerHelpRequests() {
  if (!started_) return 0;
  int64_t answered = 0;
  try {
    const int64_t me = AccountId();
    answered = Read()
                   .QueryInt(
                       "SELECT COUNT(*) FROM help_requests WHERE helper IS NULL AND "
                       "requester IN (SELECT friend FROM friends WHERE owner = ? AND type = 1)",
                       {me})
                   .value_or(0);
    // MessageCount() includes these same requests, so taking them off leaves the waiting gifts:
    // with 4 requests and 1 gift the new count is 1.
    const double count = MessageCount() - static_cast<double>(answered);
    Write(
        AnswerPlan(),
        [me](sql::Db& db) {
          // The check for NULL is made again in the update, so a request that another friend has
          // answered meanwhile keeps its first helper.
          db.Exec(
              "UPDATE help_requests SET helper = ? WHERE helper IS NULL AND requester IN "
              "(SELECT friend FROM friends WHERE owner = ? AND type = 1)",
              {me, me});
        },
        [count](LocalFriends& self, const std::string& error) {
          if (!error.empty()) self.Failed(error);
          if (self.handlers_.message_count_changed) self.handlers_.message_count_changed(count);
        });
  } catch (const sql::Error& e) {
    Failed(e);
    return 0;
  }
  return static_cast<int>(answered);
}

// Hands the friend's save to the game together with the actions this player sent there before. An
// empty text means that the visit is on its way; it begins once the file is written.
std::string LocalFriends::VisitFriend(const std::string& name) {
  if (!started_) return "the service is not started";
  try {
    sql::Db& db = Read();
    auto other = db.QueryInt("SELECT id FROM accounts WHERE name = ?", {name});
    if (!other) return "no player '" + name + "'";
    std::vector<std::string> done;
    {
      // Takes the sent actions in the order they were made and does not look at delivered, so
      // confirmed ones are in the list too.
      sql::Statement s(db,
                       "SELECT payload FROM visit_actions WHERE sender = ? AND recipient = ? "
                       "ORDER BY id",
                       {AccountId(), *other});
      while (s.Step()) done.push_back(s.Text(0));
    }
    const auto visit = [name, done](LocalFriends& self, std::optional<std::string> folder) {
      // The save could not be written. HandOver() has logged that, and the panel stays open.
      if (!folder) return;
      // The panel gives the screen to the game as the visit starts.
      if (self.panel_open_) {
        self.panel_open_ = false;
        if (self.handlers_.closed) GuardedCall(kArea, self.handlers_.closed);
      }
      if (self.handlers_.visit_friend) self.handlers_.visit_friend(name, *folder, done);
    };
    if (!HandOver(*other, "visit", visit)) return "the friend's town cannot be handed over";
    // Forgets the outcome of an earlier visit, so completed_visit_ stays empty until the game
    // reports on this one.
    completed_visit_.reset();
  } catch (const sql::Error& e) {
    Failed(e);
    return e.what();
  }
  return {};
}

// Starts a switch that goes on in answers: player_changing is called, SignIn() changes the
// account, and ApplySwitchedAccount() gives the game the new account's save.
std::string LocalFriends::SwitchAccount(const std::string& name) {
  if (!started_) return "the service is not started";
  if (!IsAccountName(name)) return "an account name is one line of 1 to 64 characters";
  int64_t from = 0;
  try {
    // Taken while the former account is still the current one, since ApplyHandedOver() goes back
    // to it when the game refuses the switch.
    from = AccountId();
  } catch (const sql::Error& e) {
    Failed(e);
    return e.what();
  }
  Next([name, from](LocalFriends& self) {
    if (self.handlers_.player_changing) GuardedCall(kArea, self.handlers_.player_changing);
    self.SignIn(name);
    // The account is read again on the database's thread: with wall-clock pacing the switch goes
    // on at the first frame after that read.
    if (VirtualPacing())
      self.ApplySwitchedAccount(from);
    else
      self.Next([from](LocalFriends& later) { later.ApplySwitchedAccount(from); });
  });
  return {};
}

// Runs after the new account has been read, so AccountId() is the account switched to.
void LocalFriends::ApplySwitchedAccount(int64_t from) {
  const int64_t to = AccountId();
  // Without a cloud save no file is made, and the game gets an empty folder name.
  if (CloudRevision(to) == 0) {
    ApplyHandedOver(from, std::string());
    return;
  }
  HandOver(to, "apply", [from](LocalFriends& self, std::optional<std::string> folder) {
    if (folder) self.ApplyHandedOver(from, *folder);
  });
}

// The game answers 0 to refuse the save and -1 to report later through CompleteApplyIngameData();
// any other number goes straight on to the login. Without a handler the answer stays 1.
void LocalFriends::ApplyHandedOver(int64_t from, const std::string& folder) {
  int answer = 1;
  if (handlers_.apply_ingame_data) answer = handlers_.apply_ingame_data(folder);
  if (answer == -1) {
    // An account id is not 0, so this also marks that a login is still owed.
    switch_from_ = from;
    return;
  }
  if (answer == 0) {
    // Refused: the device goes back to the account it had.
    Write([from, session = session_](sql::Db& db) {
      db.Exec("UPDATE devices SET account = ? WHERE id = ?", {from, session->device});
      // Follows the update, so that the jobs behind this one write for the account the device row
      // names.
      session->account = from;
    });
    // Queued behind the write above, so it reads the former account again.
    ReadIdentity();
  }
  // Reached after a refusal as well; the answer -1 is the one case that leaves without it.
  if (handlers_.player_login) handlers_.player_login();
}

void LocalFriends::ResetProgress() {
  Next([](LocalFriends& self) {
    if (self.handlers_.reset_ingame_data) self.handlers_.reset_ingame_data("");
  });
}

void LocalFriends::RequestPopup(const std::string& popup_id) {
  Next([popup_id](LocalFriends& self) {
    if (self.handlers_.show_popup) self.handlers_.show_popup(popup_id);
  });
}

void LocalFriends::RequestTab(const std::string& tab_id) {
  Next([tab_id](LocalFriends& self) {
    if (self.handlers_.show_tab) self.handlers_.show_tab(tab_id);
  });
}

void LocalFriends::RequestRecreation() {
  Next([](LocalFriends& self) {
    // Set before the handler runs, since that may stop and start the service right away. Destroy()
    // leaves the flag alone, and the next successful Init() takes it and answers with
    // finish_recreation.
    self.recreation_pending_ = true;
    if (self.handlers_.begin_recreation) self.handlers_.begin_recreation();
  });
}

void LocalFriends::RequestAdviser(const std::string& item_id) {
  Next([item_id](LocalFriends& self) {
    if (self.handlers_.show_adviser) self.handlers_.show_adviser(item_id);
  });
}

void LocalFriends::RequestBank() {
  Next([](LocalFriends& self) {
    if (self.handlers_.go_to_bank) self.handlers_.go_to_bank();
  });
}

// Passes the number on to the game's handler and leaves gift_counts_ as it is, so what GiftIds()
// offers does not change through this call.
void LocalFriends::ChangeGiftCount(const std::string& item_id, double quantity) {
  Next([item_id, quantity](LocalFriends& self) {
    if (self.handlers_.gift_count_changed) self.handlers_.gift_count_changed(item_id, quantity);
  });
}

void LocalFriends::ChangeHelpRequestCount(const std::string& item_id, double count) {
  Next([item_id, count](LocalFriends& self) {
    if (self.handlers_.help_request_item_count)
      self.handlers_.help_request_item_count(item_id, count);
  });
}

bool LocalFriends::ClosePanel() {
  if (!panel_open_) return false;
  // Goes down at once, so a second call before the answer returns false and closed is sent once.
  panel_open_ = false;
  Next([](LocalFriends& self) {
    if (self.handlers_.closed) self.handlers_.closed();
  });
  return true;
}

// Describes the current player as text, one line for each topic. When the database fails, the
// lines gathered so far are dropped and a single line gives the error.
std::string LocalFriends::Summary() const {
  if (!started_) return "kithaven: not started";
  try {
    sql::Db& db = Read();
    const int64_t me = AccountId();
    std::string out = "kithaven: player " + AccountName(me);
    std::string friends;
    {
      sql::Statement s(db,
                       "SELECT a.name FROM friends f JOIN accounts a ON a.id = f.friend WHERE "
                       "f.owner = ? AND f.type = 1 ORDER BY a.name",
                       {me});
      while (s.Step()) friends += (friends.empty() ? "" : ", ") + s.Text(0);
    }
    out += "\nkithaven: friends " + (friends.empty() ? std::string("none") : friends);
    out += "\nkithaven: messages " + std::to_string(static_cast<int64_t>(MessageCount()));
    const int64_t revision = CloudRevision(me);
    out += "\nkithaven: cloud save " +
           (revision ? "revision " + std::to_string(revision) : std::string("none"));
    // The wishlists the panel shows: the player's own, then each friend's, where one is kept.
    auto wishlist_line = [&](const std::string& who, const std::string& name) {
      std::string items;
      for (const std::string& id : Wishlist(name)) items += (items.empty() ? "" : ", ") + id;
      if (!items.empty()) out += "\nkithaven: wishlist" + who + " " + items;
    };
    wishlist_line("", AccountName(me));
    {
      sql::Statement s(db,
                       "SELECT a.name FROM friends f JOIN accounts a ON a.id = f.friend WHERE "
                       "f.owner = ? AND f.type = 1 ORDER BY a.name",
                       {me});
      // The names are gathered first, so the query over friends has reached its end before
      // Wishlist() runs one for each of them.
      std::vector<std::string> names;
      while (s.Step()) names.push_back(s.Text(0));
      for (const std::string& name : names) wishlist_line(" of " + name, name);
    }
    return out;
  } catch (const sql::Error& e) {
    Failed(e);
    return std::string("kithaven: the service's database cannot be used: ") + e.what();
  }
}

}  // namespace qm::services
