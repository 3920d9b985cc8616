/*
 * Sends HTTP requests through libcurl and hands each outcome back as a task. Send checks the
 * request on the caller's thread, wraps it in a shared Transfer and queues it under the worker's
 * mutex. The worker thread's loop takes the queue, starts the transfers, ends the cancelled ones,
 * drives curl and turns finished messages into results. Every started transfer that ends while the
 * loop runs goes through Finish, which frees its curl objects and posts the response to the
 * dispatcher taken in Send. Apart from the wake-up call, the curl multi handle belongs to the
 * worker until that thread is joined.
 */
#include "platform/net/CurlWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "platform/net/AsciiText.h"

namespace platform {

namespace {

const char* const kMethods[] = {"GET", "POST", "PUT", "DELETE", "HEAD"};

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Why the request itself (not its URL) is malformed, or nothing.
std::optional<std::string> MalformedPart(const WebRequest& request) {
  // Compared exactly, so "get" in lower case is refused.
  if (std::find(std::begin(kMethods), std::end(kMethods), request.method) == std::end(kMethods))
    return "the method \"" + request.method + "\" is not supported";
  // A line break would let one pair add further header lines, and a colon in the name would move
  // the point where the value begins.
  for (const auto& [name, value] : request.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return "a header line is malformed";
  // Written as a negation so that NaN, for which every comparison is false, is refused too.
  if (!(request.timeoutSeconds > 0)) return "the time-out is not positive";
  return std::nullopt;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request on its way: made on the main thread, then owned by the worker until it is finished.
struct CurlWebRequests::Transfer {
  // Must stay unchanged while the handle lives: curl reads the body straight from here and does
  // not copy it.
  WebRequest request;
  std::size_t cap = 0;
  engine::TaskCompletionSource<WebResponse> completion;
  engine::MainThreadDispatcher dispatcher;
  // Set by the cancellation callback and read by the worker, hence atomic.
  std::atomic<bool> canceled{false};
  // Written by the worker only.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  WebResponse response;
  bool overCap = false;
  // Curl writes into this buffer, so the Transfer must outlive its easy handle; the entry in the
  // active list sees to that.
  char errorText[CURL_ERROR_SIZE] = {};
};

struct CurlWebRequests::Worker {
  WebRequestSettings settings;
  // Set before the thread starts and nulled after it is joined, under the mutex, so that a late
  // Wake finds either a live handle or null.
  CURLM* multi = nullptr;
  std::mutex mutex;
  // Guarded by the mutex, as is the stop flag.
  std::deque<std::shared_ptr<Transfer>> incoming;
  bool stop = false;
  std::atomic<bool> cancelPending{false};
  // Touched by the worker thread only, so it needs no lock.
  std::vector<std::shared_ptr<Transfer>> active;
  std::thread thread;

  void Wake() {
    std::lock_guard lock(mutex);
    if (multi) curl_multi_wakeup(multi);
  }
  void Run();
  void Start(const std::shared_ptr<Transfer>& t);
  void Finish(std::shared_ptr<Transfer> t, WebResult result, std::string error);
  void Complete(std::shared_ptr<Transfer> t, CURLcode code);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
};

std::size_t CurlWebRequests::Worker::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Tested before the bytes are stored, so the body never grows past the cap. With a cap of 10 and
  // 8 bytes held, a piece of 2 is taken and a piece of 3 ends the transfer.
  if (t->response.body.size() + bytes > t->cap) {
    t->overCap = true;
    return 0;  // ends the transfer with a write error
  }
  t->response.body.insert(t->response.body.end(), data, data + bytes);
  return bytes;
}

// Curl calls this once per header line. "Content-Type: text/html" is stored as "content-type" and
// "text/html"; the lower-case name is what WebResponse::Header relies on.
std::size_t CurlWebRequests::Worker::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a redirect or an interim status): only the last one's headers count.
    t->response.headers.clear();
    return bytes;
  }
  const std::size_t colon = line.find(':');
  // Skipped lines, such as the blank one that ends the headers, still report all their bytes as
  // taken, because any other count would abort the transfer. Past 200 headers the rest are
  // dropped.
  if (colon == std::string_view::npos || t->response.headers.size() >= 200) return bytes;
  std::string name = AsciiText::Lower(line.substr(0, colon));
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  t->response.headers.emplace_back(std::move(name), std::string(value));
  return bytes;
}

void CurlWebRequests::Worker::Start(const std::shared_ptr<Transfer>& t) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    Finish(t, WebResult::ConnectionError, "the transfer could not be set up");
    return;
  }
  t->easy = easy;
  const WebRequest& r = t->request;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect could lead anywhere: only https is followed, so the http allow-list cannot be bypassed.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its time-outs, which is not sound in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string& caFile = r.caFile.empty() ? settings.caFile : r.caFile;
  if (!caFile.empty()) {
    // In place of the system's authorities, not beside them: the folder of system certificates
    // that curl also reads by default is left out.
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quor");
  // Refuses an answer by its announced length, before the body is read; OnBody enforces the same
  // cap on the bytes that really arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  if (r.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (r.method != "GET") {
    // PUT and DELETE are sent as a POST with the method word replaced, so they carry the body in
    // the same way.
    if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
  }
  for (const auto& [name, value] : r.headers) {
    std::string line = name;
    line.append(": ").append(value);
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  // Curl keeps only the pointer, so the list is freed in Finish, after the handle.
  if (t->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    Finish(t, WebResult::ConnectionError, "the transfer could not be started");
    return;
  }
  active.push_back(t);
}

// Taken by value on purpose: a caller may pass an element of the active list, and the erase below
// would destroy a reference to it.
void CurlWebRequests::Worker::Finish(std::shared_ptr<Transfer> t, WebResult result, std::string error) {
  if (t->easy) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
  if (t->headerList) {
    curl_slist_free_all(t->headerList);
    t->headerList = nullptr;
  }
  std::erase(active, t);
  t->response.result = result;
  t->response.error = std::move(error);
  // An answer with a status of 400 or above keeps its body too, so the caller can read the
  // server's explanation; the other failures drop what had arrived.
  if (result != WebResult::Success) {
    // Only a whole, successful answer hands out its body.
    if (result != WebResult::ProtocolError) t->response.body.clear();
  }
  // Completed on the main thread, so awaiters resume there; refused once the context ended.
  t->dispatcher.Post(
      [t, response = std::move(t->response)]() mutable { t->completion.TrySetResult(std::move(response)); });
}

void CurlWebRequests::Worker::Complete(std::shared_ptr<Transfer> t, CURLcode code) {
  long status = 0;
  // Must be read before Finish, which destroys the easy handle.
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  t->response.status = status;
  const std::string detail = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(code));
  switch (code) {
    case CURLE_OK:
      // Redirects that curl follows are over by now, so this is the last answer's status; a 304,
      // for example, counts as success.
      if (status >= 400)
        Finish(t, WebResult::ProtocolError, "HTTP status " + std::to_string(status));
      else
        Finish(t, WebResult::Success, {});
      return;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      // A write error counts as an oversized answer only if OnBody raised the flag; otherwise it
      // falls through to a connection error.
      if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
        Finish(t, WebResult::DataProcessingError, "the answer is larger than " + std::to_string(t->cap) + " bytes");
        return;
      }
      break;
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
      Finish(t, WebResult::DataProcessingError, "the answer was cut off or malformed: " + detail);
      return;
    default: break;
  }
  // Time-outs, failed TLS checks, too many redirects and a redirect to plain http end here.
  Finish(t, WebResult::ConnectionError, detail);
}

void CurlWebRequests::Worker::Run() {
  while (true) {
    std::deque<std::shared_ptr<Transfer>> starting;
    {
      // Held only for the swap, so Send is not kept waiting while the transfers are set up.
      std::lock_guard lock(mutex);
      if (stop) break;
      starting.swap(incoming);
    }
    for (auto& t : starting) Start(t);
    // Cleared before the scan, so a cancellation that arrives during it is seen in the next round.
    // It comes after the starts, so a request cancelled while queued is already in the active
    // list.
    if (cancelPending.exchange(false)) {
      // Gathered first, because Finish erases from the active list and would invalidate the loop
      // over it.
      std::vector<std::shared_ptr<Transfer>> canceled;
      for (const auto& t : active)
        if (t->canceled) canceled.push_back(t);
      for (const auto& t : canceled) Finish(t, WebResult::Canceled, "the request was cancelled");
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* user = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
      // Copied now, because the message is no longer valid once Finish removes the handle.
      const CURLcode code = message->data.result;
      // Finds the owning shared pointer for the raw one curl kept.
      auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t.get() == user; });
      if (it != active.end()) Complete(*it, code);
    }
    // Sleeps until there is socket activity or a wake-up, 200 ms at most.
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  // Abandoned at the end: the context that would receive the completions is ending.
  for (auto& t : std::vector(active)) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    if (t->headerList) curl_slist_free_all(t->headerList);
    t->headerList = nullptr;
  }
  active.clear();
}

CurlWebRequests::CurlWebRequests(WebRequestSettings settings) : worker_(std::make_shared<Worker>()) {
  InitCurlOnce();
  worker_->settings = std::move(settings);
  worker_->multi = curl_multi_init();
  if (!worker_->multi) {
    engine::Log::Error("The web-request service could not start; every request fails.");
    return;
  }
  // A raw pointer is enough, since the destructor joins the thread before it lets go of the
  // worker.
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CurlWebRequests::~CurlWebRequests() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
    if (worker_->multi) curl_multi_wakeup(worker_->multi);
  }
  // Joined without the mutex, which the loop needs in order to see the stop flag; holding it here
  // would deadlock.
  if (worker_->thread.joinable()) worker_->thread.join();
  // A cancellation callback may still hold the worker, so the handle is destroyed and nulled under
  // the lock that Wake takes.
  std::lock_guard lock(worker_->mutex);
  if (worker_->multi) curl_multi_cleanup(worker_->multi);
  worker_->multi = nullptr;
}

const WebRequestSettings& CurlWebRequests::Settings() const { return worker_->settings; }

engine::Task<WebResponse> CurlWebRequests::Send(WebRequest request, engine::CancellationToken token) {
  auto t = std::make_shared<Transfer>();
  t->dispatcher = engine::MainThreadDispatcher::Current();
  t->cap = request.maxBodyBytes > 0 ? request.maxBodyBytes : worker_->settings.maxBodyBytes;
  std::optional<std::string> refusal = worker_->settings.RefusalOf(request.url);
  if (!refusal) refusal = MalformedPart(request);
  if (!refusal && !worker_->multi) refusal = "the web-request service is not running";
  engine::Task<WebResponse> task = t->completion.Task();
  if (refusal) {
    engine::Log::Warning("Refused a web request to {}: {}.", request.url, *refusal);
    WebResponse response;
    response.result = WebResult::Refused;
    response.error = *refusal;
    // Never completed inside the call that asked.
    t->dispatcher.Post([t, response]() mutable { t->completion.TrySetResult(std::move(response)); });
    return task;
  }
  // Moved only now, because the refusal above still logs the URL.
  t->request = std::move(request);
  if (token.CanBeCanceled()) {
    // The registration lives as long as the request; a cancellation after the end finds nothing.
    auto registration = std::make_shared<engine::CancellationRegistration>();
    *registration = token.Register([weak = std::weak_ptr<Transfer>(t), worker = std::weak_ptr<Worker>(worker_)] {
      // Weak pointers keep a long-lived token from holding the transfer or the worker alive.
      auto transfer = weak.lock();
      auto w = worker.lock();
      if (!transfer || !w) return;
      // Set before the pending flag, so a worker that sees that flag also sees which transfer is
      // meant.
      transfer->canceled = true;
      w->cancelPending = true;
      w->Wake();
    });
    task.State()->OnCompleted([registration] { registration->Dispose(); });
  }
  {
    // The lock also makes the fields filled in above visible to the worker.
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(t);
    curl_multi_wakeup(worker_->multi);
  }
  return task;
}

}  // namespace platform
