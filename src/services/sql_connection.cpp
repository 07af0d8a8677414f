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
  engine::WaitOnDisk(lock, changed_, [&] { return queue_.empty() && running_ == 0; });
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
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
    if (queue_.empty()) return;  // stopping, and everything queued is done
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
