/*
 * Checks the two-step review flow of the headless service: a request yields review information,
 * and a launch spends it. Both return an operation object at once that completes during a later
 * Update(), and errors, including refused launches, arrive through that object. Counters on the
 * service show whether a dialog was really shown.
 */
#include <gtest/gtest.h>

#include "engine/platform/HeadlessReviewService.h"

namespace {

using engine::HeadlessReviewService;
using engine::ReviewErrorCode;

TEST(HeadlessReviewService, RequestAndLaunchCompleteOnALaterUpdate) {
  HeadlessReviewService service;
  const auto request = service.RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(service.PendingCount(), 1u);

  service.Update();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  ASSERT_TRUE(request->Info().IsValid());

  const auto launch = service.LaunchReviewFlow(request->Info());
  EXPECT_FALSE(launch->IsDone());
  // The dialog counts as shown when the launch completes, not when it is asked for.
  EXPECT_EQ(service.DialogsShown(), 0);
  service.Update();
  ASSERT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(service.DialogsShown(), 1);
  EXPECT_EQ(service.RequestCount(), 1);
  EXPECT_EQ(service.LaunchCount(), 1);
  EXPECT_EQ(service.PendingCount(), 0u);
}

TEST(HeadlessReviewService, ConfiguredFailuresComeBackWithTheirNamedCode) {
  HeadlessReviewService service;
  service.SetRequestResult(ReviewErrorCode::NetworkError);
  const auto request = service.RequestReviewFlow();
  service.Update();
  EXPECT_EQ(request->Error(), ReviewErrorCode::NetworkError);
  EXPECT_EQ(engine::ReviewErrorCodeName(request->Error()), "NetworkError");
  // A failed request leaves information that is not valid, so callers must check before launching.
  EXPECT_FALSE(request->Info().IsValid());

  service.SetRequestResult(ReviewErrorCode::NoError);
  service.SetLaunchResult(ReviewErrorCode::ServiceUnavailable);
  const auto granted = service.RequestReviewFlow();
  service.Update();
  const auto launch = service.LaunchReviewFlow(granted->Info());
  service.Update();
  EXPECT_EQ(launch->Error(), ReviewErrorCode::ServiceUnavailable);
  // A launch that ends in an error shows no dialog, even though its information was good.
  EXPECT_EQ(service.DialogsShown(), 0);
}

TEST(HeadlessReviewService, LaunchNeedsFreshInformationFromThisService) {
  HeadlessReviewService service;
  const auto request = service.RequestReviewFlow();
  service.Update();
  const auto first = service.LaunchReviewFlow(request->Info());
  // Information is good for one launch and is spent by the call itself: no update runs between
  // these two launches, yet the second is refused. The made-up 999 and the default value fail the
  // same way, so only one dialog appears.
  const auto again = service.LaunchReviewFlow(request->Info());
  const auto invented = service.LaunchReviewFlow(engine::ReviewInfo{999});
  const auto empty = service.LaunchReviewFlow(engine::ReviewInfo{});
  service.Update();
  EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(invented->Error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(empty->Error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(service.DialogsShown(), 1);
}

TEST(HeadlessReviewService, LatencyDelaysCompletionByThatManyUpdates) {
  HeadlessReviewService service;
  // A latency of 3 means completion during the third update after the start.
  service.SetLatency(3);
  const auto request = service.RequestReviewFlow();
  service.Update();
  service.Update();
  EXPECT_FALSE(request->IsDone());
  // Each operation counts its own updates. The first finishes on update 3, while this one starts
  // after update 2 and finishes on update 5.
  const auto later = service.RequestReviewFlow();  // started two frames after the first
  service.Update();
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(later->IsDone());
  EXPECT_EQ(service.PendingCount(), 1u);
  // A dropped operation is simply completed for no one.
  service.Update();
  service.Update();
  EXPECT_TRUE(later->IsDone());
}

}  // namespace
