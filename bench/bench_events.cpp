// Cost of one event send to N handlers of its type: our bus against two signal libraries doing
// the same work (each handler is a member function of its own receiver that adds the event's
// value to a running sum).
#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>
#include <boost/signals2.hpp>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventManager.h"
#include "support/Compare.h"

namespace {

struct TickEvent : vorn::CustomEvent {
  explicit TickEvent(int tick) : value(tick) {}
  int value;
};

struct Receiver {
  long long sum = 0;
  void OnTick(const TickEvent& event) { sum += event.value; }
};

void Finish(benchmark::State& state, const std::vector<Receiver>& receivers) {
  long long total = 0;
  for (const Receiver& r : receivers) total += r.sum;
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EventManager(benchmark::State& state) {
  const engine::Runtime runtime;  // the bus belongs to a run
  std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
  for (Receiver& r : receivers) vorn::EventManager::Register<&Receiver::OnTick>(r);
  int value = 0;
  for (auto _ : state) vorn::EventManager::Send(TickEvent(++value));
  for (Receiver& r : receivers) vorn::EventManager::Unregister<&Receiver::OnTick>(r);
  Finish(state, receivers);
}

void BM_Signals2(benchmark::State& state) {
  std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
  boost::signals2::signal<void(const TickEvent&)> signal;
  for (Receiver& r : receivers) signal.connect([&r](const TickEvent& e) { r.OnTick(e); });
  int value = 0;
  for (auto _ : state) signal(TickEvent(++value));
  Finish(state, receivers);
}

void BM_Sigc(benchmark::State& state) {
  std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
  sigc::signal<void(const TickEvent&)> signal;
  for (Receiver& r : receivers) signal.connect(sigc::mem_fun(r, &Receiver::OnTick));
  int value = 0;
  for (auto _ : state) signal.emit(TickEvent(++value));
  Finish(state, receivers);
}

BENCHMARK(BM_EventManager)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Sigc)->Arg(1)->Arg(10)->Arg(100);

VORN_COMPARE("event-dispatch-signals2", "BM_EventManager/10", "BM_Signals2/10");
VORN_COMPARE("event-dispatch-sigc", "BM_EventManager/10", "BM_Sigc/10");

}  // namespace
