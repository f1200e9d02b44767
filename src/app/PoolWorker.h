// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One piece of work at a time on a pool thread, so that the window never
// waits for files that may not answer (Steam's lists on a network drive, the
// game's archives): progress() while it runs, finished() with its result in
// the thread that started it. A new start() calls off the work it replaces,
// and so do cancel() and the worker's end: the work sees its Cancellation
// between its steps, and a result nobody wants any more is dropped. Nothing
// here ever waits for the work.

#include "base/Cancellation.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class PoolRun;

// The application's pools, each made on first use. The application waits for
// them as it ends; work called off stops at its next step, so that wait is
// short. Kinds of work are kept apart so that none queues behind another's
// work that was called off and still finishes a step.
enum class WorkPool { TruckReadings, PackMounts, ModFolderLookups, CabinReadings };
QThreadPool& workPool(WorkPool kind);

// What a PoolWorker's signals come from; the result lives in PoolWorker.
class PoolWorkerBase : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<void(int done, int total)>;

    ~PoolWorkerBase() override;

    bool isWorking() const { return run_ != nullptr; }

signals:
    // How far the work under way is, as it says (0 of 0: not known yet).
    void progress(int done, int total);
    void finished();

protected:
    using Task = std::function<void(const Cancellation& cancellation, const Progress& progress)>;

    PoolWorkerBase(WorkPool pool, QObject* parent);
    // Runs task on the pool, calling off the work under way; once it ends,
    // done runs here unless the work was called off meanwhile.
    void startTask(Task task, std::function<void()> done);
    // Calls off the work under way; false when there was none.
    bool stopWork();

private:
    WorkPool pool_;
    std::shared_ptr<PoolRun> run_;
};

template <class Result>
class PoolWorker : public PoolWorkerBase {
public:
    // Runs on a pool thread and must not throw: a failure is part of its
    // result. It looks at the cancellation between its steps.
    using Work = std::function<Result(const Cancellation& cancellation, const Progress& progress)>;

    explicit PoolWorker(WorkPool pool, QObject* parent = nullptr)
        : PoolWorkerBase(pool, parent)
    {
    }

    // Starts the work; the work under way is called off.
    void start(Work work)
    {
        // Written by the worker before it ends, read here only after: the
        // queued signal between them orders the two.
        auto slot = std::make_shared<std::optional<Result>>();
        startTask([slot, work = std::move(work)](const Cancellation& cancellation,
                                                 const Progress& progress) { *slot = work(cancellation, progress); },
                  [this, slot] { deliver(std::move(*slot)); });
    }
    // The work under way ends now, with the result given for a cancelled
    // one (none by default) through finished().
    void cancel(std::optional<Result> cancelled = std::nullopt)
    {
        if (stopWork())
            deliver(std::move(cancelled));
    }
    // The last work's result: none before the first ends, or what cancel()
    // gave.
    const std::optional<Result>& result() const { return result_; }

private:
    void deliver(std::optional<Result> result)
    {
        result_ = std::move(result);
        emit finished();
    }

    std::optional<Result> result_;
};
