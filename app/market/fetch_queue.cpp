#include "market/fetch_queue.h"

#include "platform/http_client.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace tarvex {

struct FetchQueue::Job {
    enum class State { Waiting, Sent, Pausing, Done };
    QString url;
    QString host;
    std::function<void(const HttpResult &)> done;
    State state = State::Waiting;
    int attempt = 0;
    int backOffMs = 0;
    quint64 request = 0;
    std::unique_ptr<QTimer> pause;  // the wait before the next try
    QString abandoned;              // why the request was ended when its host was given up
};

FetchQueue::FetchQueue(HttpClient &client, const RetryPolicy &retry, HostHealth &hosts,
                       FetchLimits limits)
    : client_(client), retry_(retry), hosts_(hosts), limits_(limits) {
    limits_.inFlight = std::max(1, limits_.inFlight);
    limits_.perHost = std::clamp(limits_.perHost, 1, limits_.inFlight);
}

FetchQueue::~FetchQueue() {
    // Nothing may call back into a queue that is gone.
    if (remaining_ > 0)
        stop(QStringLiteral("the work was ended"));
}

void FetchQueue::add(const QString &url, std::function<void(const HttpResult &)> done) {
    Job &job = jobs_.emplace_back();
    job.url = url;
    job.host = hostOf(url);
    job.done = std::move(done);
    job.backOffMs = retry_.firstWaitMs;
    ++remaining_;
}

int FetchQueue::runningFor(const QString &host) const {
    int count = 0;
    for (const Job &job : jobs_)
        if ((job.state == Job::State::Sent || job.state == Job::State::Pausing) && job.host == host)
            ++count;
    return count;
}

// Sends what the limits allow, in the order the requests were added. A job
// completing inside sends again; the flag keeps that to one pass at a time.
void FetchQueue::pump() {
    if (pumping_)
        return;
    pumping_ = true;
    for (Job &job : jobs_) {
        if (running_ >= limits_.inFlight)
            break;
        if (job.state != Job::State::Waiting)
            continue;
        if (stopped_) {
            HttpResult result;
            result.interrupted = true;
            result.error = stopReason_;
            complete(job, result);
        } else if (hosts_.givenUp(job.host)) {
            HttpResult result;
            result.error = QStringLiteral("not asked: its host %1 was given up").arg(job.host);
            complete(job, result);
        } else if (runningFor(job.host) < limits_.perHost) {
            ++running_;
            mostInFlight_ = std::max(mostInFlight_, running_);
            send(job);
        }
    }
    pumping_ = false;
    if (remaining_ == 0 && allDone_)
        allDone_();
}

void FetchQueue::send(Job &job) {
    job.state = Job::State::Sent;
    ++job.attempt;
    job.request = client_.start(job.url, [this, &job](const HttpResult &result) { answered(job, result); });
}

void FetchQueue::answered(Job &job, const HttpResult &result) {
    job.request = 0;
    if (!job.abandoned.isEmpty()) {
        // Ended because its host was given up: a failure of the share, not a
        // stop of the work.
        HttpResult failed;
        failed.error = job.abandoned;
        complete(job, failed);
        return;
    }
    const bool slowDown = result.status == 429 || (result.status >= 500 && result.status <= 599);
    if (result.ok || !slowDown || stopped_ || result.interrupted ||
        job.attempt >= std::max(1, retry_.attempts) || hosts_.givenUp(job.host)) {
        complete(job, result);
        return;
    }
    int pause = job.backOffMs;
    if (result.retryAfterSeconds >= 0) {
        const qint64 asked = static_cast<qint64>(result.retryAfterSeconds) * 1000;
        if (asked > retry_.maxRetryAfterMs) {
            complete(job, result);  // come back much later: not within this request's tries
            return;
        }
        pause = static_cast<int>(asked);
    }
    job.backOffMs *= 2;
    if (retry_.wait) {
        retry_.wait(pause);
        send(job);
        return;
    }
    job.state = Job::State::Pausing;
    job.pause = std::make_unique<QTimer>();
    job.pause->setSingleShot(true);
    QObject::connect(job.pause.get(), &QTimer::timeout, [this, &job, result] {
        job.pause.release()->deleteLater();
        if (hosts_.givenUp(job.host))
            complete(job, result);
        else
            send(job);
    });
    job.pause->start(pause);
}

void FetchQueue::complete(Job &job, const HttpResult &result) {
    if (job.state == Job::State::Done)
        return;
    if (job.state == Job::State::Sent || job.state == Job::State::Pausing)
        --running_;
    job.pause.reset();
    job.state = Job::State::Done;
    --remaining_;
    if (job.attempt > 0 && !result.interrupted) {
        // No answer at all, or the service asking for time, is the host's
        // failure; any other status is the request's own.
        const bool hostFailed = !result.ok && (result.status == 0 || result.status == 429 ||
                                               (result.status >= 500 && result.status <= 599));
        if (hostFailed) {
            if (hosts_.recordFailure(job.host, retry_.hostFailureLimit))
                abandonHost(job.host);
        } else
            hosts_.recordSuccess(job.host);
    }
    if (job.done)
        job.done(result);
    pump();
}

// A host just given up: the requests still waiting for it would each wait
// out their whole time-out for nothing, so they end now as failures.
void FetchQueue::abandonHost(const QString &host) {
    const QString why = QStringLiteral("no answer: its host %1 was given up").arg(host);
    for (Job &other : jobs_) {
        if (other.host != host || !other.abandoned.isEmpty())
            continue;
        if (other.state == Job::State::Sent && other.request != 0) {
            other.abandoned = why;
            client_.abort(other.request, why);  // answers through answered()
        } else if (other.state == Job::State::Pausing) {
            other.abandoned = why;
            HttpResult failed;
            failed.error = why;
            complete(other, failed);
        }
    }
}

void FetchQueue::stop(const QString &why) {
    if (stopped_)
        return;
    stopped_ = true;
    stopReason_ = why;
    HttpResult stoppedResult;
    stoppedResult.interrupted = true;
    stoppedResult.error = why;
    for (Job &job : jobs_) {
        if (job.state == Job::State::Sent && job.request != 0)
            client_.abort(job.request, why);  // answers through answered()
        if (job.state != Job::State::Done)
            complete(job, stoppedResult);
    }
}

bool FetchQueue::run() {
    if (remaining_ == 0)
        return true;
    QEventLoop loop;
    allDone_ = [&loop] { loop.quit(); };
    pump();
    if (remaining_ > 0)
        loop.exec();
    allDone_ = nullptr;
    if (remaining_ == 0)
        return true;
    // The loop was told to end (the program is quitting).
    stop(QStringLiteral("the wait for the answers was ended before they were complete"));
    return false;
}

}  // namespace tarvex
