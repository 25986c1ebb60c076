#pragma once
#include "platform/process.h"

#include <QList>
#include <functional>

// Records every program it is asked to run (with its exact argument list) and answers from a
// function of the request, or "started, exit 0, no output". Installs itself for its lifetime.
class FakeProcessRunner : public ProcessRunner {
public:
    FakeProcessRunner() { setProcessRunner(this); }
    ~FakeProcessRunner() override { setProcessRunner(nullptr); }
    QList<ProcessRequest> runs;
    std::function<ProcessResult(const ProcessRequest &)> answer;
    ProcessResult run(const ProcessRequest &request) override {
        runs << request;
        if (answer)
            return answer(request);
        ProcessResult r;
        r.started = true;
        r.exitCode = 0;
        return r;
    }
};
