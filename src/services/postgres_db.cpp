// The friends service's storage on a PostgreSQL server. libpq is loaded when the first connection
// is made, so that a session on the SQLite file starts without it and the libraries it brings.
#include "services/postgres_db.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/shared_library.h"

namespace qm::services::sql {

// libpq's functions that the storage uses, found in its library.
#define QM_PQ_FUNCTIONS(X) \
  X(PQclear) \
  X(PQcmdTuples) \
  X(PQconnectdb) \
  X(PQconninfoFree) \
  X(PQconninfoParse) \
  X(PQconsumeInput) \
  X(PQerrorMessage) \
  X(PQexec) \
  X(PQexecParams) \
  X(PQfinish) \
  X(PQfreemem) \
  X(PQftype) \
  X(PQgetisnull) \
  X(PQgetlength) \
  X(PQgetvalue) \
  X(PQntuples) \
  X(PQreset) \
  X(PQresultErrorField) \
  X(PQresultErrorMessage) \
  X(PQresultStatus) \
  X(PQsetNoticeProcessor) \
  X(PQstatus) \
  X(PQtransactionStatus) \
  X(PQunescapeBytea)

struct PqApi {
#define QM_PQ_FIELD(name) decltype(&::name) name = nullptr;
  QM_PQ_FUNCTIONS(QM_PQ_FIELD)
#undef QM_PQ_FIELD
};

namespace {

// libpq's functions, its library loaded on the first call; raises an Error when the library or one
// of them is missing.
std::shared_ptr<const PqApi> LoadPq() {
  auto pq = std::make_shared<PqApi>();
  std::string error;
  void* library = engine::LoadSharedLibrary("libpq.so.5", &error);
#define QM_PQ_FIND(name) \
  if (library && !engine::FindLibraryFunction(library, #name, pq->name, &error)) library = nullptr;
  QM_PQ_FUNCTIONS(QM_PQ_FIND)
#undef QM_PQ_FIND
  if (!library) throw Error("the PostgreSQL client cannot be used: " + error);
  return pq;
}

}  // namespace

// A result of libpq, freed with its owner.
struct PostgresResultFree {
  const PqApi* pq = nullptr;
  void operator()(PGresult* r) const { pq->PQclear(r); }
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

std::string Message(const PqApi& pq, pg_conn* conn, const PGresult* result) {
  std::string m = result ? pq.PQresultErrorMessage(result) : "";
  if (m.empty() && conn) m = pq.PQerrorMessage(conn);
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m.empty() ? std::string("no answer from the server") : m;
}

void IgnoreNotice(void*, const char*) {}

class PostgresRows : public Rows {
 public:
  PostgresRows(std::shared_ptr<const PqApi> pq, ResultPtr result)
      : pq_(std::move(pq)), result_(std::move(result)), rows_(pq_->PQntuples(result_.get())) {}
  bool Step() override { return ++row_ < rows_; }
  int64_t Int(int column) const override {
    const char* text = pq_->PQgetvalue(result_.get(), row_, column);
    int64_t n = 0;
    std::from_chars(text, text + std::strlen(text), n);
    return n;
  }
  double Real(int column) const override {
    const char* text = pq_->PQgetvalue(result_.get(), row_, column);
    double d = 0;
    std::from_chars(text, text + std::strlen(text), d);
    return d;
  }
  std::string Text(int column) const override {
    const char* text = pq_->PQgetvalue(result_.get(), row_, column);
    const int size = pq_->PQgetlength(result_.get(), row_, column);
    if (pq_->PQftype(result_.get(), column) != kBytesType) return std::string(text, size);
    std::size_t length = 0;
    unsigned char* bytes =
        pq_->PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
    if (!bytes) throw Error("a column of bytes cannot be read");
    std::string out(reinterpret_cast<const char*>(bytes), length);
    pq_->PQfreemem(bytes);
    return out;
  }
  bool IsNull(int column) const override {
    return pq_->PQgetisnull(result_.get(), row_, column) != 0;
  }

 private:
  std::shared_ptr<const PqApi> pq_;
  ResultPtr result_;
  int rows_;
  int row_ = -1;
};

}  // namespace

struct PostgresDb::Result {
  ResultPtr result;
};

PostgresDb::PostgresDb(const std::string& connection, Use use) : pq_(LoadPq()), use_(use) {
  conn_ = pq_->PQconnectdb(connection.c_str());
  if (!conn_ || pq_->PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = Message(*pq_, conn_, nullptr);
    pq_->PQfinish(conn_);
    conn_ = nullptr;
    throw Error("cannot connect to " + MaskedConnection(connection) + ": " + message);
  }
  pq_->PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  try {
    Prepare();
  } catch (const Error&) {
    pq_->PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

PostgresDb::~PostgresDb() {
  pq_->PQfinish(conn_);
}

void PostgresDb::Prepare() {
  const char* setup = use_ == Use::Writes
                          ? "SET synchronous_commit = off; "
                            "SET default_transaction_isolation = 'serializable'"
                          : "SET synchronous_commit = off";
  ResultPtr r(pq_->PQexec(conn_, setup), PostgresResultFree{pq_.get()});
  if (pq_->PQresultStatus(r.get()) != PGRES_COMMAND_OK)
    throw Error(Message(*pq_, conn_, r.get()));
}

bool PostgresDb::Restore() {
  if (!conn_) return false;
  if (pq_->PQstatus(conn_) == CONNECTION_OK) {
    if (in_transaction_) return true;
    // A server that went away has said so and closed the socket: reading what it sent, then the
    // end of the socket, tells.
    for (int read = 0; read < 2 && pq_->PQstatus(conn_) == CONNECTION_OK; ++read)
      pq_->PQconsumeInput(conn_);
    if (pq_->PQstatus(conn_) == CONNECTION_OK) return true;
  }
  pq_->PQreset(conn_);
  if (pq_->PQstatus(conn_) != CONNECTION_OK) return false;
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
  const bool again = !in_transaction_ && !whole_script && OnlyReads(sql);
  try {
    return RunOnce(sql, params, whole_script);
  } catch (const LostConnection&) {
    if (!again || !Restore()) throw;
  }
  return RunOnce(sql, params, whole_script);
}

PostgresDb::Result PostgresDb::RunOnce(std::string_view sql, const std::vector<Param>& params,
                                       bool whole_script) {
  if (!Restore()) throw LostConnection("the connection to the service's database is lost: " +
                                       Message(*pq_, conn_, nullptr));
  ResultPtr result(nullptr, PostgresResultFree{pq_.get()});
  if (whole_script) {
    result.reset(pq_->PQexec(conn_, std::string(sql).c_str()));
  } else {
    const std::string text = Numbered(sql);
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    std::vector<Oid> types(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const Param& p = params[i];
      if (std::holds_alternative<std::monostate>(p)) continue;
      if (const auto* n = std::get_if<int64_t>(&p)) {
        texts[i] = std::to_string(*n);
      } else if (const auto* r = std::get_if<double>(&p)) {
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *r).ptr;
        texts[i].assign(buffer, end);
      } else if (const auto* t = std::get_if<std::string>(&p)) {
        texts[i] = *t;
      } else if (const auto* b = std::get_if<Blob>(&p)) {
        values[i] = b->bytes.data();
        lengths[i] = static_cast<int>(b->bytes.size());
        formats[i] = 1;
        types[i] = kBytesType;
        continue;
      }
      values[i] = texts[i].c_str();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    result.reset(pq_->PQexecParams(conn_, text.c_str(), static_cast<int>(params.size()),
                              types.data(), values.data(), lengths.data(), formats.data(), 0));
  }
  const ExecStatusType status = pq_->PQresultStatus(result.get());
  if (result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK))
    return Result{std::move(result)};
  const std::string message = Message(*pq_, conn_, result.get());
  // A script that failed inside a transaction of its own leaves it open: it is undone.
  if (whole_script && !in_transaction_ && pq_->PQstatus(conn_) == CONNECTION_OK &&
      pq_->PQtransactionStatus(conn_) != PQTRANS_IDLE)
    pq_->PQclear(pq_->PQexec(conn_, "ROLLBACK"));
  if (pq_->PQstatus(conn_) != CONNECTION_OK) {
    // A transaction the lost server held is undone; so is nothing of a read. A write of its own
    // may have been committed before the answer was lost.
    const bool undone = in_transaction_ || whole_script || OnlyReads(sql);
    in_transaction_ = false;
    if (undone)
      throw LostConnection("the connection to the service's database is lost: " + message);
    throw LostAnswer(
        "the connection to the service's database was lost before a write was answered: " +
        message);
  }
  const char* state = result ? pq_->PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  const std::string code = state ? state : "";
  // Serialization failure, deadlock, and a key another transaction took meanwhile: each undoes
  // the transaction whole, and running it again sees the other's work.
  if (code == "40001" || code == "40P01" || code == "23505") throw Conflict(message);
  throw Error(message);
}

void PostgresDb::Script(std::string_view sql) {
  Run(sql, {}, true);
}

std::unique_ptr<Rows> PostgresDb::Query(std::string_view sql, const std::vector<Param>& params) {
  return std::make_unique<PostgresRows>(pq_, Run(sql, params, false).result);
}

int PostgresDb::Exec(std::string_view sql, const std::vector<Param>& params) {
  Result r = Run(sql, params, false);
  AfterStep();
  return std::atoi(pq_->PQcmdTuples(r.result.get()));
}

void PostgresDb::Begin() {
  Script("BEGIN");
  in_transaction_ = true;
}

void PostgresDb::Commit() {
  // A commit whose answer is lost may have been made: it is never taken as undone.
  in_transaction_ = false;
  Run("COMMIT", {}, false);
}

void PostgresDb::Rollback() noexcept {
  in_transaction_ = false;
  if (!conn_ || pq_->PQstatus(conn_) != CONNECTION_OK) return;
  pq_->PQclear(pq_->PQexec(conn_, "ROLLBACK"));
}

void PostgresDb::SetSyncedCommits(bool synced) {
  Script(synced ? "SET synchronous_commit = on" : "SET synchronous_commit = off");
}

std::string MaskedConnection(const std::string& connection) {
  const std::shared_ptr<const PqApi> pq = LoadPq();
  char* error = nullptr;
  PQconninfoOption* options = pq->PQconninfoParse(connection.c_str(), &error);
  if (!options) {
    if (error) pq->PQfreemem(error);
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
  pq->PQconninfoFree(options);
  return out;
}

bool IsPostgresConnection(const std::string& setting) {
  return setting.starts_with("postgresql://") || setting.starts_with("postgres://");
}

}  // namespace qm::services::sql
