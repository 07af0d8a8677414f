// The friends service's storage on a PostgreSQL server. libpq is loaded when the first connection
// is made, so that a session on the SQLite file starts without it and the libraries it brings.
#include "services/postgres_db.h"

#include <libpq-fe.h>

#include <strings.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "engine/shared_library.h"

namespace qm::services::sql {

// libpq's functions that the storage uses, found in its library.
#define QM_PQ_FUNCTIONS(X) \
  X(PQbackendPID)          \
  X(PQclear)               \
  X(PQcmdTuples)           \
  X(PQconnectdb)           \
  X(PQconninfoFree)        \
  X(PQconninfoParse)       \
  X(PQconsumeInput)        \
  X(PQenterPipelineMode)   \
  X(PQerrorMessage)        \
  X(PQexec)                \
  X(PQexecParams)          \
  X(PQexecPrepared)        \
  X(PQexitPipelineMode)    \
  X(PQfinish)              \
  X(PQfreemem)             \
  X(PQftype)               \
  X(PQgetResult)           \
  X(PQgetisnull)           \
  X(PQgetlength)           \
  X(PQgetvalue)            \
  X(PQntuples)             \
  X(PQpipelineSync)        \
  X(PQreset)               \
  X(PQresultErrorField)    \
  X(PQresultErrorMessage)  \
  X(PQresultStatus)        \
  X(PQsendPrepare)         \
  X(PQsendQueryParams)     \
  X(PQsendQueryPrepared)   \
  X(PQsetNoticeProcessor)  \
  X(PQstatus)              \
  X(PQtransactionStatus)   \
  X(PQunescapeBytea)

namespace {

struct PqApi {
#define QM_PQ_FIELD(name) decltype(&::name) name = nullptr;
  QM_PQ_FUNCTIONS(QM_PQ_FIELD)
#undef QM_PQ_FIELD
};

// libpq's functions, its library loaded on the first call (a call that fails tries again); raises
// an Error when the library or one of them is missing.
const PqApi& Pq() {
  static const PqApi pq = [] {
    PqApi api;
    std::string error;
    void* library = engine::LoadSharedLibrary("libpq.so.5", &error);
#define QM_PQ_FIND(name) \
  if (library && !engine::FindLibraryFunction(library, #name, api.name, &error)) library = nullptr;
    QM_PQ_FUNCTIONS(QM_PQ_FIND)
#undef QM_PQ_FIND
    if (!library) throw Error("the PostgreSQL client cannot be used: " + error);
    return api;
  }();
  return pq;
}

}  // namespace

// A result of libpq, freed with its owner.
struct PostgresResultFree {
  void operator()(PGresult* r) const { Pq().PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, PostgresResultFree>;

namespace {

// The type the server gives bytes (bytea), for parameters sent and columns read as such.
constexpr Oid kBytesType = 17;

// The statement with each `?` outside quotes numbered as the server wants it ($1, $2, …).
std::string Numbered(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 8);
  char quote = 0;
  int n = 0;
  for (char c : sql) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '?') {
      out += '$';
      out += std::to_string(++n);
      continue;
    }
    out += c;
  }
  return out;
}

// Whether a statement only reads: running it again after a lost answer changes nothing.
bool OnlyReads(std::string_view sql) {
  while (!sql.empty() && (sql.front() == ' ' || sql.front() == '\n')) sql.remove_prefix(1);
  return sql.size() >= 6 && strncasecmp(sql.data(), "SELECT", 6) == 0;
}

std::string Message(pg_conn* conn, const PGresult* result) {
  std::string m = result ? Pq().PQresultErrorMessage(result) : "";
  if (m.empty() && conn) m = Pq().PQerrorMessage(conn);
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m.empty() ? std::string("no answer from the server") : m;
}

void IgnoreNotice(void*, const char*) {}

class PostgresRows : public Rows {
 public:
  explicit PostgresRows(ResultPtr result)
      : result_(std::move(result)), rows_(Pq().PQntuples(result_.get())) {}
  bool Step() override { return ++row_ < rows_; }
  int64_t Int(int column) const override {
    const char* text = Pq().PQgetvalue(result_.get(), row_, column);
    int64_t n = 0;
    std::from_chars(text, text + std::strlen(text), n);
    return n;
  }
  double Real(int column) const override {
    const char* text = Pq().PQgetvalue(result_.get(), row_, column);
    double d = 0;
    std::from_chars(text, text + std::strlen(text), d);
    return d;
  }
  std::string Text(int column) const override {
    const char* text = Pq().PQgetvalue(result_.get(), row_, column);
    const int size = Pq().PQgetlength(result_.get(), row_, column);
    if (Pq().PQftype(result_.get(), column) != kBytesType) return std::string(text, size);
    std::size_t length = 0;
    unsigned char* bytes =
        Pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
    if (!bytes) throw Error("a column of bytes cannot be read");
    std::string out(reinterpret_cast<const char*>(bytes), length);
    Pq().PQfreemem(bytes);
    return out;
  }
  bool IsNull(int column) const override {
    return Pq().PQgetisnull(result_.get(), row_, column) != 0;
  }

 private:
  ResultPtr result_;
  int rows_;
  int row_ = -1;
};

}  // namespace

struct PostgresDb::Result {
  ResultPtr result;
};

// One statement of a trip: its text with `?` for each parameter, and their values.
struct PostgresDb::Sent {
  std::string_view sql;
  const std::vector<Param>& params;
};

namespace {

const std::vector<Param> kNoParams;

// How many jobs a writer commits between two clearings of its marks.
constexpr int64_t kMarksKept = 256;
// A job's mark, made before its first write; the key that keeps each mark once.
constexpr const char* kMark = "INSERT INTO write_marks(writer, serial) VALUES(?, ?)";
constexpr const char* kMarkKey = "write_marks_once";
// How far the server's log is written, and how far it is on the disk, in bytes.
constexpr const char* kLogWritten = "SELECT (pg_current_wal_insert_lsn() - '0/0')::bigint";
constexpr const char* kLogPlaces =
    "SELECT (pg_current_wal_insert_lsn() - '0/0')::bigint, "
    "(pg_current_wal_flush_lsn() - '0/0')::bigint";
// The most statements a connection keeps prepared; past it, a new text is sent whole each time.
constexpr std::size_t kPreparedKept = 256;

// A statement's values as libpq takes them: texts, and bytes as binary.
class Values {
 public:
  explicit Values(const std::vector<Param>& params)
      : texts_(params.size()),
        values_(params.size(), nullptr),
        lengths_(params.size(), 0),
        formats_(params.size(), 0),
        types_(params.size(), 0) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      const Param& p = params[i];
      if (std::holds_alternative<std::monostate>(p)) continue;
      if (const auto* n = std::get_if<int64_t>(&p)) {
        texts_[i] = std::to_string(*n);
      } else if (const auto* r = std::get_if<double>(&p)) {
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *r).ptr;
        texts_[i].assign(buffer, end);
      } else if (const auto* t = std::get_if<std::string>(&p)) {
        texts_[i] = *t;
      } else if (const auto* b = std::get_if<Blob>(&p)) {
        values_[i] = b->bytes.data();
        lengths_[i] = static_cast<int>(b->bytes.size());
        formats_[i] = 1;
        types_[i] = kBytesType;
        continue;
      }
      values_[i] = texts_[i].c_str();
      lengths_[i] = static_cast<int>(texts_[i].size());
    }
  }
  int count() const { return static_cast<int>(values_.size()); }
  // The statement's text with the types of its values: what one prepared statement serves.
  std::string Key(std::string_view sql) const {
    std::string key(sql);
    key += '\0';
    for (Oid type : types_) key += std::to_string(type) + ',';
    return key;
  }
  const Oid* types() const { return types_.data(); }
  const char* const* values() const { return values_.data(); }
  const int* lengths() const { return lengths_.data(); }
  const int* formats() const { return formats_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  std::vector<Oid> types_;
};

bool Succeeded(const PGresult* r) {
  const ExecStatusType status = Pq().PQresultStatus(r);
  return r && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

}  // namespace

PostgresDb::PostgresDb(const std::string& connection, Use use) : use_(use) {
  conn_ = Pq().PQconnectdb(connection.c_str());
  if (!conn_ || Pq().PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = Message(conn_, nullptr);
    Pq().PQfinish(conn_);
    conn_ = nullptr;
    throw Error("cannot connect to " + MaskedConnection(connection) + ": " + message);
  }
  Pq().PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  // The writer's number, the key of its lock and the first part of its marks: random, and far
  // above the set-up's lock.
  std::random_device random;
  const uint64_t bits = (uint64_t(random()) << 32) | random();
  writer_ = static_cast<int64_t>(bits >> 2) | (int64_t(1) << 60);
  try {
    Prepare();
  } catch (const Error&) {
    Pq().PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

PostgresDb::~PostgresDb() {
  Pq().PQfinish(conn_);
}

void PostgresDb::Prepare() {
  // A writer's commit is answered only once it is on the server's disk: a commit answered from
  // the server's memory alone goes with a crash of the server, after the game was told it was
  // made. A writer's transaction never waits for the game: one left open by a lost connection is
  // ended by the server soon, so that the look-up after a lost answer waits for it only a while.
  // A connection that reads commits nothing.
  const char* setup = use_ == Use::Writes ? "SET synchronous_commit = on; "
                                            "SET default_transaction_isolation = 'serializable'; "
                                            "SET idle_in_transaction_session_timeout = '20s'"
                                          : "SET synchronous_commit = off";
  ResultPtr r(Pq().PQexec(conn_, setup));
  if (Pq().PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw Error(Message(conn_, r.get()));
}

bool PostgresDb::Restore() {
  if (!conn_) return false;
  if (Pq().PQstatus(conn_) == CONNECTION_OK && !dropped_) {
    if (in_transaction_) return true;
    // A server that went away has said so and closed the socket: reading what it sent, then the
    // end of the socket, tells.
    for (int read = 0; read < 2 && Pq().PQstatus(conn_) == CONNECTION_OK; ++read)
      Pq().PQconsumeInput(conn_);
    if (Pq().PQstatus(conn_) == CONNECTION_OK) return true;
  }
  Pq().PQreset(conn_);
  ++sessions_;
  // A new session knows none of the old one's statements.
  prepared_.clear();
  if (Pq().PQstatus(conn_) != CONNECTION_OK) return false;
  dropped_ = false;
  in_transaction_ = false;
  try {
    Prepare();
  } catch (const Error&) {
    return false;
  }
  return true;
}

PostgresDb::Result PostgresDb::Run(std::string_view sql, const std::vector<Param>& params,
                                   bool whole_script) {
  // A connection that sat idle while its server went away may look good until it is used: a
  // read outside a transaction finds that out once, connects again and is sent again.
  const bool again = !in_transaction_ && !job_.active && !whole_script && OnlyReads(sql);
  try {
    return RunOnce(sql, params, whole_script);
  } catch (const LostConnection&) {
    if (!again || !Restore()) throw;
  }
  return RunOnce(sql, params, whole_script);
}

PostgresDb::Result PostgresDb::RunOnce(std::string_view sql, const std::vector<Param>& params,
                                       bool whole_script) {
  // A transaction whose connection was lost goes no further, on a new connection or outside a
  // transaction: nothing of it was made, and its job runs again whole.
  const bool open = in_transaction_ || (job_.active && !job_.begin_pending);
  if (open && !Connected()) Lost(Message(conn_, nullptr), IfLost::Undone);
  if (!Restore())
    throw LostConnection("the connection to the service's database is lost: " +
                         Message(conn_, nullptr));
  const bool reads = !whole_script && OnlyReads(sql);
  if (job_.active && !reads) job_.wrote = true;
  // The job's mark goes before its first write: a try of a job made already writes nothing.
  const bool marks = job_.active && !job_.marked && (!reads || !later_.empty());
  if (job_.begin_pending || !later_.empty() || marks) {
    // The job's first statement: its BEGIN and the writer's lock go with it, in one trip, and so
    // do its mark and the writes sent later (ExecLater) that wait for a trip.
    const std::vector<Param> writer{writer_};
    const std::vector<Param> mark{writer_, serial_};
    const std::vector<Later> later = std::exchange(later_, {});
    std::vector<Sent> trip;
    if (std::exchange(job_.begin_pending, false)) {
      trip.push_back(Sent{"BEGIN", kNoParams});
      trip.push_back(Sent{"SELECT pg_advisory_xact_lock(?)", writer});
    }
    if (marks) {
      trip.push_back(Sent{kMark, mark});
      job_.marked = true;
    }
    in_transaction_ = true;
    for (const Later& l : later) trip.push_back(Sent{l.sql, l.params});
    if (!whole_script) {
      trip.push_back(Sent{sql, params});
      return std::move(Trip(trip, IfLost::Undone).back());
    }
    Trip(trip, IfLost::Undone);
  }
  if (!whole_script) {
    // A write of its own, outside a transaction, may have been made before its answer was lost.
    const IfLost if_lost = in_transaction_ || reads ? IfLost::Undone : IfLost::MaybeMade;
    return std::move(Trip({Sent{sql, params}}, if_lost).back());
  }
  ResultPtr result(Pq().PQexec(conn_, std::string(sql).c_str()));
  if (Succeeded(result.get())) return Result{std::move(result)};
  const std::string message = Message(conn_, result.get());
  // A script that failed inside a transaction of its own leaves it open: it is undone.
  if (!in_transaction_ && Pq().PQstatus(conn_) == CONNECTION_OK &&
      Pq().PQtransactionStatus(conn_) != PQTRANS_IDLE)
    Pq().PQclear(Pq().PQexec(conn_, "ROLLBACK"));
  if (Pq().PQstatus(conn_) != CONNECTION_OK) Lost(message, IfLost::Undone);
  throw Error(message);
}

void PostgresDb::Lost(const std::string& message, IfLost if_lost) {
  // A transaction the lost server held is undone.
  in_transaction_ = false;
  if (if_lost == IfLost::Undone)
    throw LostConnection("the connection to the service's database is lost: " + message);
  throw LostAnswer(
      "the connection to the service's database was lost before a write was answered: " + message);
}

std::vector<PostgresDb::Result> PostgresDb::Trip(const std::vector<Sent>& statements,
                                                 IfLost if_lost, bool commits) {
  // A statement with values is prepared once a connection, in the trip that first sends it; the
  // server then skips its parsing and planning.
  struct Outgoing {
    bool prepares = false;
    std::string key;
    std::string name;
  };
  std::vector<Outgoing> messages;
  std::vector<Values> values;
  values.reserve(statements.size());
  bool all_prepared = true;
  for (const Sent& s : statements) {
    values.emplace_back(s.params);
    const Values& v = values.back();
    if (s.params.empty()) {
      messages.push_back(Outgoing{});
      continue;
    }
    std::string key = v.Key(s.sql);
    if (auto found = prepared_.find(key); found != prepared_.end()) {
      messages.push_back(Outgoing{false, {}, found->second});
      continue;
    }
    const auto pending = std::find_if(messages.begin(), messages.end(), [&](const Outgoing& m) {
      return m.prepares && m.key == key;
    });
    if (pending != messages.end()) {
      messages.push_back(Outgoing{false, {}, pending->name});
    } else if (prepared_.size() < kPreparedKept) {
      std::string name = "qm_" + std::to_string(++statements_named_);
      messages.push_back(Outgoing{true, std::move(key), name});
      messages.push_back(Outgoing{false, {}, std::move(name)});
      all_prepared = false;
    } else {
      messages.push_back(Outgoing{});
    }
  }
  std::vector<Result> results;
  bool sent = true;
  const bool cut = (job_.active || committing_) && BeforeTrip(Pq().PQbackendPID(conn_));
  if (statements.size() == 1 && !commits && all_prepared && !cut) {
    const Values& v = values.front();
    const std::string& name = messages.front().name;
    results.push_back(Result{ResultPtr(
        name.empty() ? Pq().PQexecParams(conn_, Numbered(statements.front().sql).c_str(), v.count(),
                                         v.types(), v.values(), v.lengths(), v.formats(), 0)
                     : Pq().PQexecPrepared(conn_, name.c_str(), v.count(), v.values(), v.lengths(),
                                           v.formats(), 0))});
  } else {
    sent = Pq().PQenterPipelineMode(conn_) == 1;
    std::size_t next = 0;
    for (std::size_t i = 0; i < statements.size() && sent; ++i) {
      const Sent& s = statements[i];
      const Values& v = values[i];
      if (messages[next].prepares) {
        sent = Pq().PQsendPrepare(conn_, messages[next].name.c_str(), Numbered(s.sql).c_str(),
                                  v.count(), v.types()) == 1;
        ++next;
        if (!sent) break;
      }
      const std::string& name = messages[next++].name;
      sent =
          (name.empty() ? Pq().PQsendQueryParams(conn_, Numbered(s.sql).c_str(), v.count(),
                                                 v.types(), v.values(), v.lengths(), v.formats(), 0)
                        : Pq().PQsendQueryPrepared(conn_, name.c_str(), v.count(), v.values(),
                                                   v.lengths(), v.formats(), 0)) == 1;
    }
    sent = sent && Pq().PQpipelineSync(conn_) == 1;
    if (sent && (cut || (commits && AfterCommitSent()))) {
      // The answer is dropped: the connection is made anew before its next statement.
      dropped_ = true;
      Lost("the answer was dropped", if_lost);
    }
    // Each statement's answer, each followed by an end, then the end of the pipeline.
    while (sent && Pq().PQstatus(conn_) == CONNECTION_OK) {
      ResultPtr r(Pq().PQgetResult(conn_));
      if (!r) continue;
      if (Pq().PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
      results.push_back(Result{std::move(r)});
    }
    if (Pq().PQstatus(conn_) == CONNECTION_OK && Pq().PQexitPipelineMode(conn_) != 1)
      dropped_ = true;
    // A statement the server took is kept under its name whatever became of the trip; the
    // answers of the preparations are not the statements' own. A lost connection may answer
    // more than was sent: those are kept for the checks below.
    std::vector<Result> answers;
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (i >= messages.size() || !messages[i].prepares) {
        answers.push_back(std::move(results[i]));
        continue;
      }
      if (Pq().PQresultStatus(results[i].result.get()) == PGRES_COMMAND_OK)
        prepared_.emplace(std::move(messages[i].key), messages[i].name);
      else if (Pq().PQresultStatus(results[i].result.get()) != PGRES_PIPELINE_ABORTED)
        answers.push_back(std::move(results[i]));  // its failure is the statement's
    }
    if (results.size() != messages.size()) sent = false;
    results = std::move(answers);
  }
  for (const Result& answer : results) {
    const PGresult* r = answer.result.get();
    if (Succeeded(r) || Pq().PQresultStatus(r) == PGRES_PIPELINE_ABORTED) continue;
    const std::string message = Message(conn_, r);
    if (Pq().PQstatus(conn_) != CONNECTION_OK) Lost(message, if_lost);
    const char* state = Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const std::string code = state ? state : "";
    const char* key = Pq().PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
    // The job's mark is there already: an earlier try of the job was made.
    if (code == "23505" && key && std::strcmp(key, kMarkKey) == 0) throw AlreadyMade(message);
    // Serialization failure, deadlock, and a key another transaction took meanwhile: each undoes
    // the transaction whole, and running it again sees the other's work.
    if (code == "40001" || code == "40P01" || code == "23505") throw Conflict(message);
    throw Error(message);
  }
  if (!sent || Pq().PQstatus(conn_) != CONNECTION_OK) Lost(Message(conn_, nullptr), if_lost);
  return results;
}

void PostgresDb::Script(std::string_view sql) {
  Run(sql, {}, true);
}

std::unique_ptr<Rows> PostgresDb::Query(std::string_view sql, const std::vector<Param>& params) {
  return std::make_unique<PostgresRows>(Run(sql, params, false).result);
}

int PostgresDb::Exec(std::string_view sql, const std::vector<Param>& params) {
  Result r = Run(sql, params, false);
  AfterStep();
  return std::atoi(Pq().PQcmdTuples(r.result.get()));
}

void PostgresDb::ExecLater(std::string_view sql, std::vector<Param> params) {
  if (!job_.active) {
    Exec(sql, params);
    return;
  }
  job_.wrote = true;
  later_.push_back(Later{std::string(sql), std::move(params)});
  AfterStep();
}

void PostgresDb::Begin() {
  if (job_.active) return;  // a part of the job's transaction
  Script("BEGIN");
  in_transaction_ = true;
}

void PostgresDb::Commit() {
  if (job_.active) return;  // the job commits once, whole
  const bool open = in_transaction_ && Connected();
  in_transaction_ = false;
  if (!open) Lost(Message(conn_, nullptr), IfLost::Undone);
  // A commit whose answer is lost may have been made: it is never taken as undone.
  Trip({Sent{"COMMIT", kNoParams}}, IfLost::MaybeMade);
}

void PostgresDb::Rollback() noexcept {
  if (job_.active) return;  // the job ends whole (EndJob)
  in_transaction_ = false;
  EndOpenTransaction();
}

bool PostgresDb::Connected() const {
  return conn_ && Pq().PQstatus(conn_) == CONNECTION_OK && !dropped_;
}

void PostgresDb::EndOpenTransaction() noexcept {
  if (Connected() && Pq().PQtransactionStatus(conn_) != PQTRANS_IDLE)
    Pq().PQclear(Pq().PQexec(conn_, "ROLLBACK"));
}

void PostgresDb::SetSyncedCommits(bool) {
  // Every commit of a writer is synced already (Prepare).
}

void PostgresDb::BeginJob(int64_t serial) {
  job_ = Job{true, true, false, false, false};
  later_.clear();
  serial_ = serial;
  keep_later_ = false;
  unkept_at_.reset();
}

void PostgresDb::CommitJob() {
  const Job job = job_;
  job_ = Job{};
  const std::vector<Later> later = std::exchange(later_, {});
  if (job.begin_pending && later.empty()) {
    keep_later_ = false;  // the job sent nothing
    return;
  }
  committing_ = true;
  std::vector<Sent> trip;
  const std::vector<Param> writer{writer_};
  if (job.begin_pending) {
    // The whole job in one trip: nothing of it was sent yet, so a connection lost meanwhile is
    // made good first.
    if (!Restore())
      throw LostConnection("the connection to the service's database is lost: " +
                           Message(conn_, nullptr));
    trip.push_back(Sent{"BEGIN", kNoParams});
    trip.push_back(Sent{"SELECT pg_advisory_xact_lock(?)", writer});
  } else if (!in_transaction_ || !Connected()) {
    // The job's transaction went with a lost connection: nothing of it was made.
    Lost(Message(conn_, nullptr), IfLost::Undone);
  }
  in_transaction_ = false;
  if (job.unsynced) trip.push_back(Sent{"SET LOCAL synchronous_commit = off", kNoParams});
  const std::vector<Param> mark{writer_, serial_};
  if (job.wrote && !job.marked) trip.push_back(Sent{kMark, mark});
  for (const Later& l : later) trip.push_back(Sent{l.sql, l.params});
  if (!job.wrote) {
    // Nothing to lose: a lost answer runs the job again.
    trip.push_back(Sent{"COMMIT", kNoParams});
    Trip(trip, IfLost::Undone);
    committing_ = false;
    keep_later_ = false;  // nothing to keep
    return;
  }
  trip.push_back(Sent{"COMMIT", kNoParams});
  // A commit that does not wait for the disk says how far the log is written past it.
  if (keep_later_) trip.push_back(Sent{kLogWritten, kNoParams});
  std::vector<Result> answers = Trip(trip, IfLost::MaybeMade, true);
  if (keep_later_)
    unkept_at_ = std::strtoll(Pq().PQgetvalue(answers.back().result.get(), 0, 0), nullptr, 10);
  committing_ = false;
  if (serial_ % kMarksKept == 0) ClearMarks();
}

void PostgresDb::CommitJobUnsynced() {
  if (job_.active) job_.unsynced = true;
}

void PostgresDb::CommitJobKeptLater() {
  if (!job_.active) return;
  job_.unsynced = true;
  keep_later_ = true;
}

std::optional<int64_t> PostgresDb::UnkeptAt() {
  if (!std::exchange(keep_later_, false)) return std::nullopt;
  if (unkept_at_) return std::exchange(unkept_at_, std::nullopt);
  // Found made by an earlier try, whose commit reached the log before what is written now.
  return LogOnDisk().written;
}

PostgresDb::LogPlaces PostgresDb::LogOnDisk() {
  if (!Restore()) Lost(Message(conn_, nullptr), IfLost::Undone);
  std::vector<Result> r = Trip({Sent{kLogPlaces, kNoParams}}, IfLost::Undone);
  const PGresult* places = r.front().result.get();
  return LogPlaces{std::strtoll(Pq().PQgetvalue(places, 0, 0), nullptr, 10),
                   std::strtoll(Pq().PQgetvalue(places, 0, 1), nullptr, 10)};
}

void PostgresDb::SyncLog() {
  if (!Restore()) Lost(Message(conn_, nullptr), IfLost::Undone);
  // A mark of no job (serial 0), made anew: a commit that writes, synced like every writer's.
  const std::vector<Param> writer{writer_};
  try {
    Trip({Sent{"BEGIN ISOLATION LEVEL READ COMMITTED", kNoParams},
          Sent{"DELETE FROM write_marks WHERE writer = ? AND serial = 0", writer},
          Sent{"INSERT INTO write_marks(writer, serial) VALUES(?, 0)", writer},
          Sent{"COMMIT", kNoParams}},
         IfLost::Undone);
  } catch (const Error&) {
    EndOpenTransaction();
    throw;
  }
}

void PostgresDb::EndJob() noexcept {
  job_ = Job{};
  committing_ = false;
  later_.clear();
  in_transaction_ = false;
  // A commit that failed before its end (its mark refused) leaves the transaction open.
  EndOpenTransaction();
}

bool PostgresDb::JobCommitted() {
  if (!Restore()) Lost(Message(conn_, nullptr), IfLost::Undone);
  // The writer's lock is free once the transaction the lost server held has ended, made or not.
  const std::vector<Param> writer{writer_};
  const std::vector<Param> mark{writer_, serial_};
  try {
    std::vector<Result> found =
        Trip({Sent{"BEGIN ISOLATION LEVEL READ COMMITTED", kNoParams},
              Sent{"SELECT pg_advisory_xact_lock(?)", writer},
              Sent{"SELECT COUNT(*) FROM write_marks WHERE writer = ? AND serial = ?", mark},
              Sent{"COMMIT", kNoParams}},
             IfLost::Undone);
    return Pq().PQgetvalue(found[2].result.get(), 0, 0) != std::string_view("0");
  } catch (const Error&) {
    EndOpenTransaction();
    throw;
  }
}

void PostgresDb::ClearMarks() noexcept {
  // A mark is kept for an hour: a try that a server holds past its lost connection (a backend
  // stopped, a network that delivers late) meets it whenever the server lets it go on.
  const std::vector<Param> writer{writer_};
  try {
    Trip({Sent{"BEGIN ISOLATION LEVEL READ COMMITTED", kNoParams},
          Sent{"DELETE FROM write_marks WHERE writer = ? AND made < now() - interval '1 hour'",
               writer},
          Sent{"COMMIT", kNoParams}},
         IfLost::Undone);
  } catch (const Error&) {
    // The next clearing takes them; a lost connection is found by the next job.
    EndOpenTransaction();
  }
}

std::string MaskedConnection(const std::string& connection) {
  char* error = nullptr;
  PQconninfoOption* options = Pq().PQconninfoParse(connection.c_str(), &error);
  if (!options) {
    if (error) Pq().PQfreemem(error);
    return "(a connection string that cannot be read)";
  }
  std::string out;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val || !*o->val) continue;
    if (!out.empty()) out += ' ';
    out += o->keyword;
    out += '=';
    out += std::strcmp(o->keyword, "password") == 0 ? std::string("********") : std::string(o->val);
  }
  Pq().PQconninfoFree(options);
  return out;
}

bool IsPostgresConnection(const std::string& setting) {
  return setting.starts_with("postgresql://") || setting.starts_with("postgres://");
}

}  // namespace qm::services::sql
