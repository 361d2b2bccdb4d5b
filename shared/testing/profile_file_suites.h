#pragma once
// The profile-file cases every program's setup runs alike, as typed test
// suites: a program describes its files once and instantiates the suites
// with that description, in the one file of its setup test program that
// includes this header (the suites are registered where it is included).
//
//   struct RandomFiles {
//     using Program = SetupProgram;                    // its setup fixture
//     static constexpr const char* kProfileFile = "QTXFileR";
//     static const setup::ProfileChecks& Checks() { return RandomProfileChecks(); }
//     static testing_support::EdgeProfileRun<SetupProgram> EdgeRun();
//     static std::vector<testing_support::FileValueCase> FileValues();
//     static std::vector<testing_support::RawFileCase> RawFiles();
//   };
//   namespace qtx::testing_support {  // where the suites are declared
//   INSTANTIATE_TYPED_TEST_SUITE_P(Random, ProfileFiles, random::RandomFiles);
//   INSTANTIATE_TYPED_TEST_SUITE_P(Edges, EdgeProfileShards, EdgeShardsOf<random::RandomFiles>);
//   INSTANTIATE_TYPED_TEST_SUITE_P(Boundaries, BoundaryFileShards, BoundaryShardsOf<random::RandomFiles>);
//   }
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shared/testing/edge_profile_runs.h"
#include "shared/testing/file_value.h"
#include "shared/testing/saved_profile_reopens.h"

namespace qtx::testing_support {

// Shard `index` of `count` of a program's sweep.
template <class FilesOf, int index, int count>
struct Shard {
  using Files = FilesOf;
  static constexpr int kIndex = index;
  static constexpr int kCount = count;
};

template <class Files, int... index>
::testing::Types<Shard<Files, index, sizeof...(index)>...> ShardTypes(std::integer_sequence<int, index...>);

// The `count` shards of a program's sweep, as the types of a typed suite.
template <class Files, int count>
using ShardsOf = decltype(ShardTypes<Files>(std::make_integer_sequence<int, count>()));

// The sweeps over every edge profile and every boundary file are long, so
// each is cut in shards, each shard a test of its own of a few hundred runs.
// The edge shards also run in CTest shards of their own, one each
// (qtx_own_shards "Edges/EdgeProfileShards/*" with as many shards).
inline constexpr int kEdgeShards = 6;
inline constexpr int kBoundaryShards = 4;
template <class Files>
using EdgeShardsOf = ShardsOf<Files, kEdgeShards>;
template <class Files>
using BoundaryShardsOf = ShardsOf<Files, kBoundaryShards>;

template <class Files>
class ProfileFiles : public ::testing::Test {};
TYPED_TEST_SUITE_P(ProfileFiles);

// A file's values are held to what the boxes keep: a value a box refuses
// refuses the file, naming the setting; one a box repairs opens repaired.
TYPED_TEST_P(ProfileFiles, AValueIsHeldToWhatItsBoxKeeps) {
  for (const FileValueCase& c : TypeParam::FileValues()) {
    SCOPED_TRACE(c.what);
    ExpectFileValueHeld<typename TypeParam::Program>(c, std::string(TypeParam::kProfileFile) + ".020");
  }
}

// A file from elsewhere, in more digits than a save keeps, is judged as its
// save will hold it: what opens saves and opens again as it was, and a
// refusal gives the bound as a person reads it.
TYPED_TEST_P(ProfileFiles, AFileIsJudgedAsItsSaveWillHoldIt) {
  for (const RawFileCase& c : TypeParam::RawFiles()) {
    ExpectRawFileCase<typename TypeParam::Program>(c, TypeParam::kProfileFile);
  }
}

REGISTER_TYPED_TEST_SUITE_P(ProfileFiles, AValueIsHeldToWhatItsBoxKeeps, AFileIsJudgedAsItsSaveWillHoldIt);

template <class ShardOfFiles>
class EdgeProfileShards : public ::testing::Test {};
TYPED_TEST_SUITE_P(EdgeProfileShards);

// Whatever profile the program accepts - each setting at either end of its
// bounds, each code of each menu, the points at their limits - a test runs
// as the program says, the plot is redrawn, and Save Profile and Export go
// through: the state holds only finite values.
TYPED_TEST_P(EdgeProfileShards, EveryAcceptedProfileRunsRedrawsSavesAndExports) {
  using Files = typename TypeParam::Files;
  ExpectEdgeProfilesRun<typename Files::Program>(TypeParam::kIndex, TypeParam::kCount, Files::Checks(),
                                                 Files::EdgeRun());
}

REGISTER_TYPED_TEST_SUITE_P(EdgeProfileShards, EveryAcceptedProfileRunsRedrawsSavesAndExports);

template <class ShardOfFiles>
class BoundaryFileShards : public ::testing::Test {};
TYPED_TEST_SUITE_P(BoundaryFileShards);

// Files at and beside every bound, in nine digits: whatever opens, saves
// and opens again with the same values.
TYPED_TEST_P(BoundaryFileShards, WhatOpensSavesAndOpensAgainAsItWas) {
  using Files = typename TypeParam::Files;
  ExpectOpenedFilesReopenAsSaved<typename Files::Program>(TypeParam::kIndex, TypeParam::kCount, Files::Checks(),
                                                          Files::kProfileFile);
}

REGISTER_TYPED_TEST_SUITE_P(BoundaryFileShards, WhatOpensSavesAndOpensAgainAsItWas);

}  // namespace qtx::testing_support
