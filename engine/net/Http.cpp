/*
 * Runs HTTP GETs on one curl multi handle without blocking. Start checks the address, opens the
 * part file of a download and queues a Transfer; Poll then drives all transfers from the calling
 * thread. OnBody collects bytes in memory or in the part file, and at the end ResponseOf turns
 * curl's result into a response, which Finish hands to the shared WebRequest before the Transfer
 * is removed. Failures come back in the response's error, not as exceptions.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/net/Url.h"

namespace eng {

namespace {

// Curl's global set-up must come before other curl calls and is process-wide, so several Http
// objects share one run of it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Where a download's bytes go until the body is complete.
struct PartFile {
  std::filesystem::path target;
  std::filesystem::path part;
  std::FILE* out = nullptr;
  std::string writeError;  // set when the disk refused bytes

  // Whatever way a transfer ends, its part file is closed and removed; after a successful Commit
  // the part has been renamed and there is nothing left to remove.
  ~PartFile() { Discard(); }
  bool Open() {
    std::error_code ec;
    // An error here is not checked because the fopen below then fails and reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    out = std::fopen(part.c_str(), "wb");
    if (!out) writeError = "cannot write " + part.string() + ": " + std::strerror(errno);
    return out != nullptr;
  }
  bool Write(const char* data, std::size_t n) {
    if (std::fwrite(data, 1, n, out) == n) return true;
    writeError = "cannot write " + part.string() + ": " + std::strerror(errno);
    return false;
  }
  // The part replaces the target only when every byte reached the disk.
  bool Commit() {
    // Closing flushes buffered bytes, so a full disk may show only here. The pointer is cleared
    // whatever the result, or Discard would close the file twice.
    const int closed = std::fclose(out);
    out = nullptr;
    if (closed != 0) {
      writeError = "cannot write " + part.string() + ": " + std::strerror(errno);
      return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, target, ec);
    if (ec) writeError = "cannot replace " + target.string() + ": " + ec.message();
    return !ec;
  }
  void Discard() {
    if (out) std::fclose(out);
    out = nullptr;
    std::error_code ec;
    std::filesystem::remove(part, ec);
  }
};

namespace {

struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  std::size_t received = 0;
  bool overCap = false;
  std::unique_ptr<PartFile> file;  // set for downloads
};

// Returning anything but n makes curl abort the transfer. With a cap of 100 and 90 bytes received,
// a chunk of 10 still fits and one of 11 stops it; no part of that chunk is kept.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->received + n > t->cap) {
    t->overCap = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->received += n;
  if (!t->file) {
    t->body.append(data, n);
    return n;
  }
  return t->file->Write(data, n) ? n : 0;
}

void Configure(Transfer& t, const HttpOptions& o) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.request->url().c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect therefore ends as an answer with a 3xx status, which ResponseOf reports as an
  // error.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time-outs, which would be unsafe in a program with
  // several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
  // Refuses early when the server announces too large a body; OnBody counts the bytes for answers
  // that announce no size.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  // Curl keeps this address until the handle is removed, so a Transfer must not move; the list
  // holds them by unique_ptr for that reason.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
}

HttpResponse ResponseOf(Transfer& t, CURLcode code) {
  HttpResponse r;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  // The specific causes come first: a passed cap or a full disk reaches curl only as a general
  // write error, which would hide the reason.
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
    r.error = "response body over " + std::to_string(t.cap) + " bytes";
  else if (t.file && !t.file->writeError.empty())
    r.error = t.file->writeError;
  else if (code != CURLE_OK)
    r.error = curl_easy_strerror(code);
  else if (status < 200 || status > 299)
    r.error = "HTTP status " + std::to_string(status);
  if (t.file) {
    // Only an answer without error may replace the target, so the page sent with a 404 never
    // overwrites a good file.
    if (r.ok() && !t.file->Commit()) r.error = t.file->writeError;
    t.file->Discard();
  }
  if (r.ok()) r.body = std::move(t.body);
  return r;
}

}  // namespace

struct Http::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  void Remove(std::size_t i) {
    // Curl wants an easy handle taken out of the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, transfers[i]->easy);
    curl_easy_cleanup(transfers[i]->easy);
    transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void Finish(Transfer* t, CURLcode code) {
    for (std::size_t i = 0; i < transfers.size(); ++i)
      if (transfers[i].get() == t) {
        // The response must be built first, as it reads the easy handle and the Transfer that
        // Remove destroys.
        t->request->Finish(ResponseOf(*t, code));
        return Remove(i);
      }
  }
  void DropDisposed() {
    // Goes backwards, so removing an entry does not shift those still to be visited.
    for (std::size_t i = transfers.size(); i-- > 0;)
      if (transfers[i]->request->disposed()) {
        transfers[i]->request->Finish(HttpResponse{0, {}, "disposed"});
        Remove(i);
      }
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
}

Http::~Http() {
  while (!impl_->transfers.empty()) impl_->Remove(impl_->transfers.size() - 1);
  curl_multi_cleanup(impl_->multi);
}

Http* Http::Of(const Engine& engine) { return engine.GetSystem<Http>(); }

std::shared_ptr<WebRequest> Http::Get(const std::string& url, const HttpOptions& options) {
  return Start(url, options, nullptr);
}

std::shared_ptr<WebRequest> Http::Download(const std::string& url, const std::filesystem::path& file,
                                           const HttpOptions& options) {
  auto part = std::make_unique<PartFile>();
  part->target = file;
  // The part lies beside the target, so the final rename stays within one directory.
  part->part = file.string() + ".part";
  return Start(url, options, std::move(part));
}

// Never returns null: a request that cannot start comes back already finished with its error. On
// success nothing is sent until Poll runs.
std::shared_ptr<WebRequest> Http::Start(const std::string& url, const HttpOptions& options,
                                        std::unique_ptr<PartFile> file) {
  auto request = std::make_shared<WebRequest>(url);
  if (!Url::IsHttp(url)) {
    request->Finish(HttpResponse{0, {}, "not an http or https address"});
    return request;
  }
  if (file && !file->Open()) {
    request->Finish(HttpResponse{0, {}, file->writeError});
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->cap = options.maxBodyBytes;
  // From here the Transfer owns the part file, so the early return below also removes it.
  t->file = std::move(file);
  t->easy = curl_easy_init();
  if (!t->easy) {
    request->Finish(HttpResponse{0, {}, "cannot start a request"});
    return request;
  }
  Configure(*t, options);
  curl_multi_add_handle(impl_->multi, t->easy);
  impl_->transfers.push_back(std::move(t));
  return request;
}

void Http::Poll() {
  // Disposed requests go first, so no more work is done for them.
  impl_->DropDisposed();
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied out now because the message is no longer valid once Finish has removed its handle.
    const CURLcode code = msg->data.result;
    if (t) impl_->Finish(t, code);
  }
}

int Http::inFlight() const { return static_cast<int>(impl_->transfers.size()); }

void InstallHttp(Engine& engine) { engine.AddSystem(std::make_unique<Http>()); }

}  // namespace eng
