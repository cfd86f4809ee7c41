// The requests of one history download or quote refresh, fetched with bounded
// concurrency on one HTTP client: several requests in flight at once, but
// never more to one host than the quote service tolerates. A request the
// service answers with 429 (too many requests) or a 5xx status is tried again
// after a wait (RetryPolicy), keeping its place among those in flight; a host
// that stops answering is given up for the run (HostHealth) and the requests
// still waiting for it fail at once. Everything runs on the user-interface
// thread: run() waits in a local event loop, so the windows stay responsive.
#pragma once

#include "market/quote_service.h"

#include <QString>
#include <deque>
#include <functional>

namespace tarvex {

class HttpClient;

struct FetchLimits {
    int inFlight = 8;  // requests under way at once, in all
    int perHost = 3;   // of which to one host
};

class FetchQueue {
public:
    FetchQueue(HttpClient &client, const RetryPolicy &retry, HostHealth &hosts,
               FetchLimits limits = FetchLimits{});
    ~FetchQueue();
    FetchQueue(const FetchQueue &) = delete;
    FetchQueue &operator=(const FetchQueue &) = delete;

    // A request for later; `done` gets the result of its last try. Requests
    // are sent in the order they were added, as far as the limits let them.
    void add(const QString &url, std::function<void(const HttpResult &)> done);

    // Sends the requests and returns when each has its result. False when the
    // wait ended early (the program is quitting): the requests not finished
    // then end as interrupted.
    bool run();

    // Ends the run: the requests under way are aborted and those not yet sent
    // are not sent; each ends as interrupted, with `why` as its error.
    void stop(const QString &why);
    bool stopped() const { return stopped_; }

    // The most requests that were under way at once during the run.
    int mostInFlight() const { return mostInFlight_; }

private:
    struct Job;
    void pump();
    void send(Job &job);
    void answered(Job &job, const HttpResult &result);
    void complete(Job &job, const HttpResult &result);
    void abandonHost(const QString &host);
    int runningFor(const QString &host) const;

    HttpClient &client_;
    RetryPolicy retry_;
    HostHealth &hosts_;
    FetchLimits limits_;
    std::deque<Job> jobs_;
    int running_ = 0;   // jobs sent and not complete (waits before a retry included)
    int remaining_ = 0; // jobs not complete
    int mostInFlight_ = 0;
    bool pumping_ = false;
    bool stopped_ = false;
    QString stopReason_;
    std::function<void()> allDone_;
};

}  // namespace tarvex
