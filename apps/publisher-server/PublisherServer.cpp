/*
 * Runs an HTTP server that answers from a folder and a counter database, and can misbehave on
 * request. Each request first passes the pre-routing handler, which counts it and applies a fault
 * set for its path; without one, the routes answer. The library runs handlers on its own threads,
 * so faults, request counts, the fixed time and the stop flag share one mutex. Stop raises that
 * flag and wakes the waiting handlers before it joins the listening thread.
 */
#include "PublisherServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "ConnectionReset.h"
#include "InstallCounter.h"

namespace publisher {

namespace {

// Two minutes, the longest a hanging request holds its handler when no stop comes.
constexpr int kHangLimitMs = 120000;
// A huge body ends here at the latest, should a client take it all.
constexpr std::size_t kHugeBytes = std::size_t{1} << 30;
// 65536 bytes, so a whole huge body is 16384 chunks.
constexpr std::size_t kHugeChunk = 64 << 10;
// 8 MiB; a larger file is treated as if it did not exist.
constexpr std::size_t kMaxFileBytes = 8 << 20;
// Starts like a document, then is not one (and not even text).
constexpr char kGarbage[] = "\x89{\"Menu\xff\x00 not a document";

// A plain file name: letters, digits, "_", "-" and ".", not starting with "." (no "..", no "/").
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  // The cast matters: std::isalnum is undefined for the negative values a plain char can hold.
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// A game identifier as stores write them.
bool PlainId(const std::string& id) { return PlainName(id) && id.find("..") == std::string::npos; }

// After links are followed, the file still lies in the served folder.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  const auto r = std::filesystem::canonical(root, ec);
  if (ec) return false;
  // Resolving needs an existing file, so a missing one fails here.
  const auto f = std::filesystem::canonical(file, ec);
  if (ec) return false;
  // Compares whole path components, not characters: /srv/pub does not contain /srv/public/a.png,
  // because "pub" and "public" differ.
  const auto [rootEnd, _] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
  return rootEnd == r.end();
}

// Endings are matched by case, so "A.PNG" falls through to the last line. A .txt file is announced
// as JSON too.
std::string ContentType(const std::string& name) {
  if (name.ends_with(".json") || name.ends_with(".txt")) return "application/json";
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  return "application/octet-stream";
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  // 7 March 2020, 18:05:09 UTC becomes "07-03-2020#18:05:09".
  std::strftime(buf, sizeof buf, "%d-%m-%Y#%H:%M:%S", &utc);
  return buf;
}

}  // namespace

// options_ is declared before installs_, so the database path is read from the member after the
// move, not from the emptied parameter.
PublisherServer::PublisherServer(Options options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      installs_(std::make_unique<InstallCounter>(options_.database)) {
  server_->set_tcp_nodelay(true);  // small answers go out at once, not after the peer's delayed ack
  // No SO_REUSEPORT: a port another server holds must fail to bind, not be shared with it.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  Routes();
}

// Handlers use the members, so the thread has to be joined before they are destroyed; destroying a
// joinable std::thread would also end the process.
PublisherServer::~PublisherServer() { Stop(); }

// Useful only after a successful Start, since port_ is -1 until then.
std::string PublisherServer::baseAddress() const { return "http://" + options_.host + ":" + std::to_string(port_); }

int PublisherServer::Start() {
  // For port 0 the library returns the number it got; for a fixed port it returns only yes or no,
  // which is turned into that port or -1.
  port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host.c_str())
                             : (server_->bind_to_port(options_.host.c_str(), options_.port) ? options_.port : -1);
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost, so Start returns once it does.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void PublisherServer::Stop() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Set under the mutex, so a handler that has just tested the flag and is about to sleep cannot
    // miss the wake-up. Nothing sets it back.
    stopped_ = true;
  }
  // Has to come before the join, which would otherwise wait for a hanging handler to reach its own
  // time limit.
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void PublisherServer::SetFault(const std::string& path, Fault fault) {
  const std::lock_guard<std::mutex> guard(mutex_);
  faults_[path] = fault;
}

void PublisherServer::ClearFaults() {
  const std::lock_guard<std::mutex> guard(mutex_);
  faults_.clear();
}

// fixedTime is the one option that changes after construction, so it alone needs the lock.
void PublisherServer::SetFixedTime(std::optional<std::string> reply) {
  const std::lock_guard<std::mutex> guard(mutex_);
  options_.fixedTime = std::move(reply);
}

int PublisherServer::Requests(const std::string& path) const {
  const std::lock_guard<std::mutex> guard(mutex_);
  // A lookup with find adds no entry for a path that was never requested.
  const auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

long long PublisherServer::InstallCount(const std::string& gamesid) const { return installs_->Count(gamesid); }

// An exact path wins over "*": with "/ping" set to drop and "*" to hang, /ping drops and /time
// hangs. The fault is returned as a copy, so the mutex is free again before Wait locks it.
std::optional<Fault> PublisherServer::FaultFor(const std::string& path) const {
  const std::lock_guard<std::mutex> guard(mutex_);
  if (const auto it = faults_.find(path); it != faults_.end()) return it->second;
  if (const auto it = faults_.find("*"); it != faults_.end()) return it->second;
  return std::nullopt;
}

bool PublisherServer::Wait(std::optional<int> ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The mutex is released during the wait, so other requests and the setters go on. The predicate
  // ignores spurious wake-ups and returns at once when the stop came first.
  stopping_.wait_for(lock, std::chrono::milliseconds(ms.value_or(kHangLimitMs)), [this] { return stopped_; });
  return !stopped_;
}

std::optional<std::string> PublisherServer::FileBytes(const std::string& folder, const std::string& name) const {
  const auto path = options_.root / folder / name;
  std::error_code ec;
  // The name is checked before the disk is touched. If the size cannot be read, file_size returns
  // the largest value, which also fails the limit.
  if (!PlainName(name) || !Inside(options_.root, path) || !std::filesystem::is_regular_file(path, ec) ||
      std::filesystem::file_size(path, ec) > kMaxFileBytes)
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PublisherServer::ServeFile(const std::string& folder, const std::string& name, void* response) const {
  // The header declares only httplib::Server, so the response arrives as void* and must point to
  // an httplib::Response.
  auto& res = *static_cast<httplib::Response*>(response);
  if (const auto bytes = FileBytes(folder, name))
    res.set_content(*bytes, ContentType(name).c_str());
  else
    res.status = 404;
}

// What a path would answer, for a fault that sends part of it: the served file, or a filler.
std::string PublisherServer::AnswerOf(const std::string& path) const {
  // "/data/BaseData.json" splits into "data" and "BaseData.json" and goes through the same checks
  // as a normal request.
  for (const char* folder : {"data", "ads"}) {
    const std::string prefix = std::string("/") + folder + "/";
    if (path.starts_with(prefix))
      if (auto bytes = FileBytes(folder, path.substr(prefix.size())); bytes && !bytes->empty()) return *bytes;
  }
  if (path == "/exit.html")
    if (auto bytes = FileBytes("", "exit.html"); bytes && !bytes->empty()) return *bytes;
  // Never empty, which the Cut fault relies on when it subtracts one from the size.
  return std::string(4096, ' ');
}

bool PublisherServer::stopping() const {
  const std::lock_guard<std::mutex> guard(mutex_);
  return stopped_;
}

void PublisherServer::Routes() {
  using httplib::Request;
  using httplib::Response;
  using Outcome = httplib::Server::HandlerResponse;
  // Unhandled passes the request on to the routes below; Handled sends the response as it stands.
  server_->set_pre_routing_handler([this](const Request& req, Response& res) {
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      ++requests_[req.path];
    }
    const std::optional<Fault> fault = FaultFor(req.path);
    if (!fault) return Outcome::Unhandled;
    switch (fault->kind) {
      // After the full delay the normal route answers; a stop during the delay skips it.
      case Fault::Kind::Slow: return Wait(fault->value) ? Outcome::Unhandled : Outcome::Handled;
      case Fault::Kind::Status: res.status = fault->value; return Outcome::Handled;
      case Fault::Kind::Hang: Wait(std::nullopt); res.status = 503; return Outcome::Handled;
      case Fault::Kind::Garbage:
        // The explicit length keeps the zero byte inside the literal, where a plain C string would
        // end; minus one leaves out the terminator.
        res.set_content(std::string(kGarbage, sizeof kGarbage - 1), "application/json");
        return Outcome::Handled;
      case Fault::Kind::Drop:
        // Promises a body and closes the connection a few bytes into it.
        res.set_content_provider(4096, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
          // The first call writes 10 of the 4096 promised bytes; the next arrives with offset 10
          // and gives up.
          if (offset > 0) return false;
          sink.write("{\"MenuAd\":", 10);
          return true;
        });
        return Outcome::Handled;
      case Fault::Kind::Reset:
        ConnectionReset::Abort(req.local_port, req.remote_port);
        return Outcome::Handled;
      case Fault::Kind::Huge:
        // Chunked, so no length warns the client: it has to count for itself.
        res.set_chunked_content_provider(
            "application/json", [this, chunk = std::string(kHugeChunk, 'x')](size_t offset, httplib::DataSink& sink) {
              // The stop check keeps an endless body from holding up the join in Stop.
              if (offset >= kHugeBytes || stopping()) return false;
              return sink.write(chunk.data(), chunk.size());
            });
        return Outcome::Handled;
      case Fault::Kind::Cut: {
        // The real answer's length is promised, then the server is gone before its last byte.
        auto answer = std::make_shared<std::string>(AnswerOf(req.path));
        // At least one byte is held back: with a 4096-byte answer, cut:100 sends 100 bytes and
        // cut:5000 sends 4095.
        const std::size_t sent = std::min(static_cast<std::size_t>(fault->value), answer->size() - 1);
        res.set_content_provider(answer->size(), ContentType(req.path).c_str(),
                                 [answer, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset >= sent) return false;
                                   return sink.write(answer->data() + offset, sent - offset);
                                 });
        return Outcome::Handled;
      }
    }
    return Outcome::Unhandled;
  });
  server_->Get("/ping", [](const Request&, Response& res) { res.set_content("pong", "text/plain"); });
  server_->Get("/time", [this](const Request&, Response& res) {
    std::optional<std::string> fixed;
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      // Copied under the lock, because SetFixedTime may replace it from another thread.
      fixed = options_.fixedTime;
    }
    res.set_content(fixed.value_or(UtcNow()), "text/plain");
  });
  // The pattern takes a single path segment, so files in subfolders are not reachable.
  server_->Get(R"(/data/([^/]+))", [this](const Request& req, Response& res) { ServeFile("data", req.matches[1], &res); });
  server_->Get(R"(/ads/([^/]+))", [this](const Request& req, Response& res) { ServeFile("ads", req.matches[1], &res); });
  server_->Get("/exit.html", [this](const Request&, Response& res) { ServeFile("", "exit.html", &res); });
  server_->Get("/installs/count", [this](const Request& req, Response& res) {
    const std::string id = req.get_param_value("gamesid");
    // A missing parameter reads as an empty string and gets 400 without being counted. The
    // characters allowed here also need no escaping in the JSON built below.
    if (!PlainId(id)) {
      res.status = 400;
      return res.set_content("{\"error\":\"gamesid\"}", "application/json");
    }
    const std::optional<long long> count = installs_->Increment(id);
    if (!count) {
      res.status = 500;
      return;
    }
    res.set_content("{\"gamesid\":\"" + id + "\",\"count\":" + std::to_string(*count) + "}", "application/json");
  });
}

}  // namespace publisher
