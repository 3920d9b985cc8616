#include <gtest/gtest.h>

#include "support/LocalHttpServer.h"

namespace {

using testing_support::LocalHttpServer;

// The tests' server must stop however soon after its start it is destroyed: a fixture that never
// sends a request drops it within microseconds, and a stop the server missed stalled the whole run.
// A server that does not stop ends the run through its watchdog, so this fails instead of hanging.
TEST(LocalHttpServerThreadTest, AServerDestroyedRightAfterItStartsAlwaysStops) {
  for (int i = 0; i < 300; ++i) {
    LocalHttpServer server;
    EXPECT_GT(server.Port(), 0);
  }
}

}  // namespace
