// Engines and sessions: making, releasing and the process-wide default.
#include "engine.h"

#include <cstdlib>
#include <new>

#include "context.h"

PbnSessionDef *PbnSessionNew() { return new (std::nothrow) PbnSessionDef{}; }

void PbnSessionFree(PbnSessionDef *ptSession) { delete ptSession; }

PbnEngineDef *PbnEngineNew(PbnSessionDef *ptSession) {
  auto *ptEngine = new (std::nothrow) PbnEngineDef{};
  if (ptEngine) {
    ptEngine->ptSession = ptSession;
    ptEngine->tExport.ptOptions = &ptEngine->tOptions;
  }
  return ptEngine;
}

void PbnEngineFree(PbnEngineDef *ptEngine) { delete ptEngine; }

PbnEngineOptionsDef *PbnEngineOptions(PbnEngineDef *ptEngine) { return &ptEngine->tOptions; }

PbnSessionDef *PbnEngineSession(PbnEngineDef *ptEngine) { return ptEngine->ptSession; }

namespace {

// The engine and session behind PbnVerify and the other classic calls: the
// one piece of engine state that lives for the whole process, so that the
// command line and the window need not hold one of their own, and the "#"
// memory carries over from one Verify of the window to the next.  Made at
// the first use; a process that cannot get the memory for it cannot run.
struct DefaultEngineDef {
  PbnSessionDef tSession{};
  PbnEngineDef tEngine{};
  DefaultEngineDef() {
    tEngine.ptSession = &tSession;
    tEngine.tExport.ptOptions = &tEngine.tOptions;
  }
};

DefaultEngineDef *DefaultEngineMake() noexcept { return new (std::nothrow) DefaultEngineDef; }

}  // namespace

PbnEngineDef *PbnDefaultEngine() {
  // The guard of this one static makes its first use safe from any thread.
  static DefaultEngineDef *const ptDefault = DefaultEngineMake();
  if (!ptDefault) std::abort();
  return &ptDefault->tEngine;
}
