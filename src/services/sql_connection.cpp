// The storage interface's shared parts and the write queue.
#include "services/sql_connection.h"

#include <chrono>
#include <utility>

#include "engine/disk_wait.h"

namespace qm::services::sql {

namespace {

// How often a job that lost a race runs again before it fails.
constexpr int kConflictTries = 50;
// How long a job waits for a lost server to come back, and how often it looks.
constexpr auto kReconnectFor = std::chrono::seconds(30);
constexpr auto kReconnectEvery = std::chrono::milliseconds(50);
// How often an idle queue looks whether the server's disk holds the jobs it keeps.
constexpr auto kLookEvery = std::chrono::milliseconds(20);
// How often the end of a queue makes the server sync its log for the jobs it keeps.
constexpr int kEndSyncs = 3;
// A place in the log not known yet: the next look takes the place written then.
constexpr int64_t kPlaceUnknown = -1;

}  // namespace

std::optional<int64_t> Connection::QueryInt(std::string_view sql,
                                            const std::vector<Param>& params) {
  auto rows = Query(sql, params);
  if (!rows->Step() || rows->IsNull(0)) return std::nullopt;
  return rows->Int(0);
}

std::optional<std::string> Connection::QueryText(std::string_view sql,
                                                 const std::vector<Param>& params) {
  auto rows = Query(sql, params);
  if (!rows->Step() || rows->IsNull(0)) return std::nullopt;
  return rows->Text(0);
}

// ---------------------------------------------------------------- the write queue

WriteQueue::WriteQueue(Opener open) {
  thread_ = std::thread([this, open = std::move(open)] { Loop(open); });
}

WriteQueue::WriteQueue(Connection& shared) : shared_(&shared) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

namespace {

// Runs the job as one transaction of the connection's (Connection::BeginJob), ended whatever
// happens.
void RunWhole(Connection& db, const WriteQueue::Job& job, int64_t serial) {
  struct End {
    Connection& db;
    ~End() { db.EndJob(); }
  } end{db};
  db.BeginJob(serial);
  job(db);
  db.CommitJob();
}

}  // namespace

void WriteQueue::RunJob(std::unique_lock<std::mutex>& lock, Connection& db, const Entry& entry,
                        Outcome& outcome) {
  int conflicts = 0;
  for (;;) {
    try {
      if (entry.set_up)
        entry.job(db);
      else
        RunWhole(db, entry.job, entry.serial);
      return;
    } catch (const AlreadyMade&) {
      // An earlier try of this job, held by the server past its lost answer, was made.
      return;
    } catch (const Conflict& e) {
      if (++conflicts < kConflictTries) continue;
      outcome.error = e.what();
      return;
    } catch (const LostConnection& e) {
      if (AwaitServer(lock, db, e.what())) continue;
      outcome.error = e.what();
      return;
    } catch (const LostAnswer& e) {
      // A set-up makes the same tables again; a job is made again only when it was not.
      if (entry.set_up) {
        if (AwaitServer(lock, db, e.what())) continue;
        outcome.error = e.what();
        return;
      }
      const std::optional<bool> made = AskCommitted(lock, db, e.what());
      if (made == false) continue;
      if (!made) outcome.error = e.what();
      return;
    } catch (const std::exception& e) {
      outcome.error = e.what();
      return;
    }
  }
}

std::optional<bool> WriteQueue::AskCommitted(std::unique_lock<std::mutex>& lock, Connection& db,
                                             const std::string& message) {
  for (;;) {
    if (!AwaitServer(lock, db, message)) return std::nullopt;
    try {
      return db.JobCommitted();
    } catch (const LostConnection&) {
      // Gone again before it answered: asked again once it is back.
    }
  }
}

bool WriteQueue::AwaitServer(std::unique_lock<std::mutex>& lock, Connection& db,
                             const std::string& message) {
  // Told once; the job waits for the server (the thread that queued it does not).
  const auto until = std::chrono::steady_clock::now() + kReconnectFor;
  bool back = false;
  lock.lock();
  if (lost_.empty()) lost_ = message;
  while (!stopping_ && std::chrono::steady_clock::now() < until) {
    changed_.wait_for(lock, kReconnectEvery, [&] { return stopping_; });
    lock.unlock();
    back = db.Restore();
    lock.lock();
    if (back) break;
  }
  lock.unlock();
  return back;
}

WriteQueue::Ticket WriteQueue::Queue(Job job) {
  return Add(std::move(job), false);
}

WriteQueue::Ticket WriteQueue::QueueSetUp(Job job) {
  return Add(std::move(job), true);
}

WriteQueue::Ticket WriteQueue::Add(Job job, bool set_up) {
  auto ticket = std::make_shared<Outcome>();
  Entry entry{std::move(job), ticket, set_up};
  if (shared_) {
    entry.serial = ++serials_;
    ApplyHooks(*shared_);
    std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
    RunJob(lock, *shared_, entry, *ticket);
    ticket->done = true;
    last_ = ticket;
    return ticket;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    entry.serial = ++serials_;
    queue_.push_back(std::move(entry));
    last_ = ticket;
  }
  changed_.notify_all();
  return ticket;
}

void WriteQueue::ApplyHooks(Connection& db) {
  db.SetStepHook(step_hook_);
  db.SetCommitHook(commit_hook_);
  db.SetTripHook(trip_hook_);
}

WriteQueue::Ticket WriteQueue::Last() {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

bool WriteQueue::IsDone(const Ticket& ticket) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ticket->done;
}

std::string WriteQueue::Wait(const Ticket& ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  engine::WaitOnDisk(lock, changed_, [&] { return ticket->done; });
  return ticket->error;
}

void WriteQueue::WaitForAll() {
  if (shared_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  look_asked_ = true;
  changed_.notify_all();
  engine::WaitOnDisk(lock, changed_,
                     [&] { return queue_.empty() && running_ == 0 && !look_asked_; });
}

void WriteQueue::KeepUntilOnDisk(Connection& db, const Entry& entry) {
  std::optional<int64_t> at;
  try {
    at = db.UnkeptAt();
  } catch (const Error&) {
    at = kPlaceUnknown;
  }
  if (at) unkept_.push_back(Unkept{entry, *at, db.Session()});
}

void WriteQueue::LookAtUnkept(std::unique_lock<std::mutex>& lock, Connection& db) {
  // A few rounds at most: a job made again is kept again, and looked at on the next round.
  for (int round = 0; round < 3 && !unkept_.empty(); ++round) {
    Connection::LogPlaces places;
    try {
      places = db.LogOnDisk();
    } catch (const LostConnection& e) {
      if (!AwaitServer(lock, db, e.what())) return;
      continue;
    } catch (const Error&) {
      return;  // looked at again later
    }
    // A job of an earlier session may have gone with the server: it is made again under its
    // serial, or found made.
    std::vector<Unkept> again;
    std::vector<Unkept> kept;
    for (Unkept& u : unkept_) {
      if (u.session != db.Session()) {
        again.push_back(std::move(u));
        continue;
      }
      if (u.at == kPlaceUnknown) u.at = places.written;
      if (u.at > places.on_disk) kept.push_back(std::move(u));
    }
    unkept_ = std::move(kept);
    if (again.empty()) return;
    for (Unkept& u : again) {
      Outcome outcome;
      RunJob(lock, db, u.entry, outcome);
      if (outcome.error.empty())
        KeepUntilOnDisk(db, u.entry);
      else
        unkept_.push_back(std::move(u));  // tried again with the next look
    }
  }
}

void WriteQueue::SetStepHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  step_hook_ = std::move(hook);
  hook_changed_ = true;
}

void WriteQueue::SetCommitHook(std::function<bool()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  commit_hook_ = std::move(hook);
  hook_changed_ = true;
}

void WriteQueue::SetTripHook(std::function<bool(int64_t)> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  trip_hook_ = std::move(hook);
  hook_changed_ = true;
}

void WriteQueue::Hold(bool hold) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = hold;
  }
  changed_.notify_all();
}

std::string WriteQueue::TakeLostConnection() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(lost_, std::string());
}

void WriteQueue::Loop(Opener open) {
  std::unique_ptr<Connection> db;
  std::string open_error;
  try {
    db = open();
  } catch (const Error& e) {
    open_error = e.what();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Looks at the jobs kept until the server's disk holds them, the lock free meanwhile.
  auto look = [&] {
    if (unkept_.empty() || !db) return;
    lock.unlock();
    LookAtUnkept(lock, *db);
    lock.lock();
  };
  for (;;) {
    const auto ready = [&] { return stopping_ || look_asked_ || (!queue_.empty() && !held_); };
    if (unkept_.empty())
      changed_.wait(lock, ready);
    else if (!changed_.wait_for(lock, kLookEvery, ready))
      look();
    if (queue_.empty() || held_) {
      if (look_asked_) {
        look();
        look_asked_ = false;
        changed_.notify_all();
      }
      if (!stopping_ || !queue_.empty()) continue;
      // Stopping, and everything queued is done: what is kept goes to the server's disk.
      for (int sync = 0; sync < kEndSyncs && !unkept_.empty() && db; ++sync) {
        lock.unlock();
        try {
          db->SyncLog();
        } catch (const Error&) {
          // Looked at as it is: a lost server's jobs are made again.
        }
        lock.lock();
        look();
      }
      return;
    }
    // The jobs kept from before are looked at first, so that one made again keeps its order.
    look();
    if (queue_.empty() || held_) continue;
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    if (hook_changed_ && db) {
      ApplyHooks(*db);
      hook_changed_ = false;
    }
    lock.unlock();
    Outcome outcome;
    if (db) {
      // A connection lost between two jobs is made good before the next; one that cannot be yet
      // is the job's lost connection.
      const char* lost = "the connection to the service's database is lost";
      if (db->Restore() || AwaitServer(lock, *db, lost))
        RunJob(lock, *db, entry, outcome);
      else
        outcome.error = lost;
      if (outcome.error.empty() && !entry.set_up) KeepUntilOnDisk(*db, entry);
    } else {
      outcome.error = open_error;
    }
    lock.lock();
    --running_;
    entry.ticket->error = std::move(outcome.error);
    entry.ticket->done = true;
    changed_.notify_all();
  }
}

}  // namespace qm::services::sql
