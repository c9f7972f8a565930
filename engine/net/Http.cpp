#include "engine/net/Http.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/net/Url.h"

namespace eng {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    t->overCap = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

void Configure(Transfer& t, const HttpOptions& o) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.request->url().c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
}

HttpResponse ResponseOf(Transfer& t, CURLcode code) {
  HttpResponse r;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (t.overCap)
    r.error = "response body over " + std::to_string(t.cap) + " bytes";
  else if (code != CURLE_OK)
    r.error = curl_easy_strerror(code);
  else if (status < 200 || status > 299)
    r.error = "HTTP status " + std::to_string(status);
  if (r.ok()) r.body = std::move(t.body);
  return r;
}

}  // namespace

struct Http::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  void Remove(std::size_t i) {
    curl_multi_remove_handle(multi, transfers[i]->easy);
    curl_easy_cleanup(transfers[i]->easy);
    transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void Finish(Transfer* t, CURLcode code) {
    for (std::size_t i = 0; i < transfers.size(); ++i)
      if (transfers[i].get() == t) {
        t->request->Finish(ResponseOf(*t, code));
        return Remove(i);
      }
  }
  void DropDisposed() {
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
  auto request = std::make_shared<WebRequest>(url);
  if (!Url::IsHttp(url)) {
    request->Finish(HttpResponse{0, {}, "not an http or https address"});
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->cap = options.maxBodyBytes;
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
  impl_->DropDisposed();
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const CURLcode code = msg->data.result;
    if (t) impl_->Finish(t, code);
  }
}

int Http::inFlight() const { return static_cast<int>(impl_->transfers.size()); }

void InstallHttp(Engine& engine) { engine.AddSystem(std::make_unique<Http>()); }

}  // namespace eng
