#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/HttpClient.hpp"
#include "engine/platform/MainThreadQueue.hpp"

namespace eng {

// HttpClient on libcurl with one worker thread that runs the requests one after another in FIFO order.
// Every transfer verifies the server's certificate and host name, has its connect and total timeouts and
// its body cap set, and follows at most five redirects, each checked first: it must keep the scheme, host
// and port ("Redirect refused" otherwise). A status of 400 or more is an error ("HTTP error 404") that
// still carries the status and the body.
//
// Shutdown: the destructor aborts the transfer in flight at once and completes it, and every request still
// waiting, with "Request cancelled". Those completions are pushed to the queue like any other, so whoever
// waits on a request always hears back; the queue must therefore outlive the client (the engine declares
// its queue before its client). Callbacks that are never drained are destroyed with the queue.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadQueue& completions);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Get(HttpRequest request, Callback done) override;

 private:
  struct Pending {
    HttpRequest request;
    Callback done;
  };

  void WorkerLoop();
  HttpResult Perform(void* easy, void* multi, const HttpRequest& request);
  HttpResult PerformOnce(void* easy, void* multi, const HttpRequest& request, const std::string& url,
                         std::chrono::milliseconds timeLeft, std::string& location);
  void Complete(Callback done, HttpResult result);

  MainThreadQueue& completions_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> pending_;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
  void* multi_ = nullptr;  // the worker's multi handle, kept here so the destructor can wake its poll
  std::thread worker_;
};

}  // namespace eng
