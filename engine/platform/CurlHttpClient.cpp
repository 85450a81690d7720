/*
 * Runs GET requests on a worker thread that the first accepted request starts. Get queues a job,
 * the worker loop takes it, Perform follows its redirects under one deadline, PerformOnce drives a
 * single transfer, and Complete pushes the callback to the completion queue. The mutex guards the
 * job queue and the stop flag; the abort flag is atomic because the worker reads it in
 * mid-transfer without the lock.
 */
#include "engine/platform/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace eng {

namespace {

constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
constexpr std::chrono::milliseconds kDefaultTotalTimeout{10000};
constexpr long kMaxRedirects = 5;

struct BodySink {
  std::string* body;
  size_t cap;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  size_t bytes = size * count;
  // The body never exceeds cap, so the subtraction cannot wrap. With cap 10 and 7 bytes held, a
  // chunk of 3 fits and one of 4 is refused.
  if (bytes > sink->cap - sink->body->size()) {
    sink->tooLarge = true;
    return 0;  // anything short of `bytes` makes libcurl abort the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Zero or negative means "use the fallback"; passed on to libcurl, a 0 would select its own
// default or no limit at all.
long Millis(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
  return static_cast<long>((value.count() > 0 ? value : fallback).count());
}

bool GlobalInit() {
  // Once per process, before any handle exists; libcurl is never cleaned up globally, handles may outlive us.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadQueue& completions) : completions_(completions) {
  // If either call fails, multi_ stays null and the worker answers each job with an error.
  if (GlobalInit()) multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  {
    // Set under the lock, so the worker cannot miss the change between testing its wait condition
    // and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    abort_ = true;
  }
  wake_.notify_all();
  if (multi_) curl_multi_wakeup(multi_);
  // The worker uses the multi handle until it ends, so the join must come before the cleanup.
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(multi_);
}

void CurlHttpClient::Get(HttpRequest request, Callback done) {
  // Refusals also go through the queue, so the callback never runs inside Get.
  if (!IsAllowedUrl(request.url)) {
    Complete(std::move(done), HttpResult{std::string(UnsupportedUrlError), {}, 0});
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(Pending{std::move(request), std::move(done)});
  // Still under the lock, so two callers cannot both start the thread.
  if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  wake_.notify_one();
}

void CurlHttpClient::Complete(Callback done, HttpResult result) {
  if (!done) return;
  completions_.Push(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

void CurlHttpClient::WorkerLoop() {
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  for (;;) {
    Pending job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      // Leaves only once the queue is empty: after a stop, the jobs still waiting are taken one by
      // one and cancelled.
      if (pending_.empty()) break;
      job = std::move(pending_.front());
      pending_.pop_front();
    }
    HttpResult result;
    if (abort_) {
      result.error = CancelledError;
    } else if (!easy) {
      result.error = std::string(NetworkErrorPrefix) + "could not start libcurl";
    } else {
      result = Perform(easy, multi_, job.request);
    }
    Complete(std::move(job.done), std::move(result));
  }
  if (easy) curl_easy_cleanup(easy);
}

// The total timeout covers all hops together: if the first takes 4 of 10 seconds, the next gets 6.
HttpResult CurlHttpClient::Perform(void* easyHandle, void* multiHandle, const HttpRequest& request) {
  using Clock = std::chrono::steady_clock;
  const auto total = std::chrono::milliseconds(Millis(request.totalTimeout, kDefaultTotalTimeout));
  const Clock::time_point deadline = Clock::now() + total;
  std::string url = request.url;
  // Redirects are followed here, not by libcurl, so every hop is checked before it is requested.
  for (long hop = 0;; ++hop) {
    // The cast truncates, so less than a millisecond left counts as timed out and libcurl is never
    // given 0.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return HttpResult{std::string(TimedOutError), {}, 0};
    std::string location;
    HttpResult result = PerformOnce(easyHandle, multiHandle, request, url, left, location);
    if (!result.error.empty() || location.empty() || result.status < 300 || result.status >= 400)
      return result;
    // Hops count from 0, so a request makes at most six transfers; a redirect from the sixth is
    // refused.
    if (hop == kMaxRedirects || !IsAllowedRedirect(url, location))
      return HttpResult{std::string(RedirectRefusedError), {}, result.status};
    url = std::move(location);
  }
}

HttpResult CurlHttpClient::PerformOnce(void* easyHandle, void* multiHandle, const HttpRequest& request,
                                       const std::string& url, std::chrono::milliseconds timeLeft,
                                       std::string& location) {
  CURL* easy = easyHandle;
  CURLM* multi = multiHandle;
  HttpResult result;
  BodySink sink{&result.body, request.maxBodyBytes};
  char errorText[CURL_ERROR_SIZE] = {};

  // Clears the previous transfer's options, among them pointers to its sink and error buffer,
  // which are gone by now.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // With 3000 ms left, the default of 10000 is cut to 3000.
  const long connect =
      std::min(Millis(request.connectTimeout, kDefaultConnectTimeout), long(timeLeft.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connect);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(timeLeft.count()));
  // Keeps libcurl from using signals for its timeouts, which does not suit a threaded program.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quarn");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  // Refuses an announced oversized body before it is read; 0 would mean "no limit", the sink covers that.
  if (request.maxBodyBytes > 0) {
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  }

  CURLcode code = CURLE_OK;
  bool cancelled = false;
  // The multi interface lets the loop look at the abort flag between steps, which a blocking
  // curl_easy_perform would not.
  curl_multi_add_handle(multi, easy);
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      // Read before the handle is removed, as the message does not outlive that. This is the only
      // transfer in the multi handle, so the result is its own.
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
      }
      break;
    }
    if (abort_) {
      cancelled = true;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // the destructor's wakeup ends this wait at once
  }
  // Every way out of the loop passes here; the handle must be detached before it is reset for
  // another transfer.
  curl_multi_remove_handle(multi, easy);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  char* redirect = nullptr;
  if (code == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
    location = redirect;

  // The order matters: a body refused by the sink also ends in a libcurl write error, so the size
  // is tested before the general case.
  if (cancelled) {
    result.error = CancelledError;
  } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = TooLargeError;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = TimedOutError;
  } else if (code != CURLE_OK) {
    result.error = std::string(NetworkErrorPrefix) + (errorText[0] ? errorText : curl_easy_strerror(code));
  } else if (result.status >= 400) {
    result.error = std::string(HttpErrorPrefix) + std::to_string(result.status);
    return result;  // the server's error page is a whole answer and may say why
  }
  // A cut-off or missing body must never be mistaken for an answer.
  if (!result.error.empty()) result.body.clear();
  return result;
}

}  // namespace eng
