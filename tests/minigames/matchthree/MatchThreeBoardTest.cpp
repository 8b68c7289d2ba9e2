// The match-three board on a live runtime: layouts read into cells, chains drawn under the
// neighbour and kind rules, released chains consumed with their hits on covers, boomseed blasts,
// the refill's diagonal slides under blockers, the match search that ignores links as joiners, and
// the shuffle that makes a match when no kind has three tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "minigames/matchthree/BoardTile.h"
#include "minigames/matchthree/GameBoard.h"
#include "minigames/matchthree/Match3Audio.h"
#include "support/TestRuntime.h"
#include "world/sprites/SpriteMaskable.h"

namespace MiniGames::Match3 {
namespace {

using T = BoardTileType;

// The board and the chainer run without the rest of the game, so the tests feed touches and read
// cells directly. Tests that need an exact picture build without settling, before the refill can
// change it.
class MatchThreeBoardTest : public ::testing::Test {
 protected:
  MatchThreeBoardTest() {
    board_ = Engine::GameObject::Create("Board")->AddComponent<GameBoard>();
    chainer_ = Engine::GameObject::Create("Chainer")->AddComponent<Chainer>();
    audio_ = Engine::GameObject::Create("Audio")->AddComponent<Match3Audio>();
    // Board and chainer need each other, and no game manager links them here, so both references
    // are set by hand.
    board_->chainer = chainer_;
    chainer_->board = board_;
    board_->scriptedPointer = true;
    // With these chances at 0 the refill adds no special tiles of its own. Hearts, links and
    // boomseeds then come only from a layout or from a test's own calls.
    board_->powerUpChanceHeart = 0;
    board_->powerUpChanceBoomseed = 0;
    board_->powerUpChanceChain = 0;
    board_->hintTime = 1000;
    tileTemplate_ = Engine::GameObject::CreateTemplate("Tile");
    tileTemplate_->AddComponent<BoardTile>();
    tileTemplate_->AddComponent<SpriteMaskable>();
    board_->tileTemplate = tileTemplate_;
    Engine::Random::InitState(7);
    t.Frames(1);
  }
  // Builds `lines` (top row first) on a board of their count and lets it settle into Ready.
  void Build(const std::vector<std::string>& lines, bool settle = true) {
    // The size comes from the number of lines, so a layout passed here must be square; the test of
    // wrong layouts sets gridSize itself and calls Setup directly.
    board_->gridSize = static_cast<int32_t>(lines.size());
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    board_->Setup(BoardLayout{"test", text}, false);
    if (settle) Settle();
  }
  // The limit of 600 frames makes a board that does not come to rest fail instead of hanging. The
  // ASSERT leaves only this helper, and the calling test still runs on.
  void Settle() {
    for (int i = 0; i < 600 && board_->gameBoardState != GameBoardState::Ready; ++i) t.Frames(1);
    ASSERT_EQ(board_->gameBoardState, GameBoardState::Ready);
  }
  // Columns count from the left and rows from the bottom, so in a layout of four lines the first
  // one is row 3 and the last one row 0.
  BoardTile* At(int c, int r) const { return board_->TileAt(c, r); }
  // The frame after the press lets the board see the held pointer before tiles are touched. The
  // pointer stays held on return, so a Release must follow to end the chain.
  void Drag(std::initializer_list<std::pair<int, int>> cells) {
    board_->pointer.held = true;
    t.Frames(1);
    for (auto [c, r] : cells) chainer_->TouchTile(At(c, r));
  }
  // The board notices the lifted pointer during this one frame, where it either drops the chain or
  // starts to consume it.
  void Release() {
    board_->pointer.held = false;
    t.Frames(1);
  }
  // Releases and runs frames until the board waits for input again.
  void ReleaseAndSettle() {
    Release();
    Settle();
  }
  std::vector<T> ChainKinds() const {
    std::vector<T> kinds;
    for (const BoardTile* tile : chainer_->chain()) kinds.push_back(tile->TileType());
    return kinds;
  }

  TestRuntime t;
  GameBoard* board_ = nullptr;
  Chainer* chainer_ = nullptr;
  Match3Audio* audio_ = nullptr;
  Engine::GameObject* tileTemplate_ = nullptr;
};

TEST_F(MatchThreeBoardTest, LayoutPutsItsFirstLineOnTopAndCountsRandomCells) {
  // The board is not settled, so the cells still to be filled can be seen as null. The third line
  // holds two \"0\" cells and the last line one.
  Build({"1234",  //
         "5HSL",
         "B0x0",
         "1110"},
        false);
  EXPECT_EQ(At(0, 3)->TileType(), T::RedMushroom);
  EXPECT_EQ(At(3, 3)->TileType(), T::BlueWaterDroplet);
  EXPECT_EQ(At(0, 2)->TileType(), T::OrangeSun);
  EXPECT_EQ(At(1, 2)->TileType(), T::PinkHeart);
  EXPECT_EQ(At(2, 2)->TileType(), T::Boomseed);
  EXPECT_EQ(At(3, 2)->TileType(), T::Link);
  EXPECT_EQ(At(0, 1)->TileType(), T::Blocker);
  EXPECT_EQ(At(1, 1), nullptr) << "\"0\" is filled by the refill";
  EXPECT_EQ(At(2, 1), nullptr) << "another character too";
  EXPECT_EQ(board_->lastChainLength(), 3) << "the three \"0\" cells, not the \"x\"";
  EXPECT_EQ(board_->gameBoardState, GameBoardState::Setup);
  // A heart from the layout counts as well, although the chance of a drawn one is 0.
  EXPECT_TRUE(board_->HasPowerUpHeart());
  EXPECT_EQ(t.log().Count("Invalid Board Layout"), 0u);
}

TEST_F(MatchThreeBoardTest, WrongLayoutsLogAndBuildOnlyInsideTheGrid) {
  struct Case {
    const char* text;
    // A wrong number of lines is logged once for the layout, a wrong width once for each such
    // line: \"1\", \"22\", \"333\" has two wrong lines on a grid of 3.
    size_t rowErrors, colErrors;
    std::vector<std::pair<int, int>> filled;  // the cells the layout fills (col, row)
  };
  const std::vector<Case> cases = {
      {"111\n222", 1, 0, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}}},  // a missing last line: row 0 empty
      // a line too many: rows 2 to 0 read the first three lines, "444" is not read
      {"111\n222\n333\n444", 1, 0, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {"1\n22\n333", 0, 2, {{0, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {2, 0}}},   // short lines leave their rows' ends
      {"11111\n2\n333", 0, 2, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},  // a long line is cut
  };
  for (const Case& c : cases) {
    board_->CleanUp();
    // Board and log start fresh in each round, or tiles and messages of the previous layout would
    // be counted again.
    t.log().Clear();
    board_->gridSize = 3;
    board_->Setup(BoardLayout{"bad", c.text}, false);
    EXPECT_EQ(t.log().Count("Invalid Board Layout: Incorrect row size"), c.rowErrors) << c.text;
    EXPECT_EQ(t.log().Count("Invalid Board Layout: Incorrect col size"), c.colErrors) << c.text;
    int tiles = 0;
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) tiles += At(col, row) != nullptr;
    // The total together with the named cells, all distinct, pins the picture down: if each named
    // cell holds a tile and the number agrees, no other cell was filled.
    EXPECT_EQ(tiles, static_cast<int>(c.filled.size())) << c.text;
    for (auto [col, row] : c.filled) EXPECT_NE(At(col, row), nullptr) << c.text << " " << col << "," << row;
  }
}

TEST_F(MatchThreeBoardTest, ChainRulesFollowNeighboursKindsAndLinks) {
  Build({"11L44",  //
         "22H44",
         "55555",
         "55S55",
         "33333"});
  Drag({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
  EXPECT_EQ(ChainKinds(), (std::vector<T>{T::RedMushroom, T::RedMushroom, T::Link, T::BlueWaterDroplet,
                                          T::BlueWaterDroplet}))
      << "red, red, link, blue, blue is one chain";
  // The chain's kind follows its newest colour. The link let it change from red to blue, so from
  // here on blue tiles are the ones that fit.
  EXPECT_EQ(chainer_->chainType(), T::BlueWaterDroplet);
  chainer_->TouchTile(At(3, 4));
  EXPECT_EQ(chainer_->chain().size(), 4u) << "back onto the second-to-last tile removes the last";
  chainer_->TouchTile(At(0, 4));
  EXPECT_EQ(chainer_->chain().size(), 4u) << "an earlier chained tile changes nothing";
  chainer_->TouchTile(At(2, 3));
  EXPECT_EQ(chainer_->chain().size(), 4u) << "a heart never follows, though it is a neighbour";
  // The chain ends at (3, 4) after the step back, so (4, 3) touches it only at a corner.
  chainer_->TouchTile(At(4, 3));
  EXPECT_EQ(chainer_->chain().size(), 5u) << "a diagonal neighbour of the kind joins";
  chainer_->ClearChain();

  chainer_->TouchTile(At(0, 2));
  // Both tiles are of the same kind, so only the distance can be the reason for refusing the
  // second.
  chainer_->TouchTile(At(2, 2));
  EXPECT_EQ(chainer_->chain().size(), 1u) << "a tile two cells away cannot be added";
  chainer_->ClearChain();

  // Both tiles touched after the heart are its neighbours, one beside it and one below, so
  // distance plays no part here.
  chainer_->TouchTile(At(2, 3));
  chainer_->TouchTile(At(1, 3));
  chainer_->TouchTile(At(2, 2));
  EXPECT_EQ(ChainKinds(), std::vector<T>{T::PinkHeart}) << "a chain started on a heart cannot grow";
  Release();
  EXPECT_TRUE(chainer_->chain().empty());
  EXPECT_EQ(board_->gameBoardState, GameBoardState::Ready) << "dropped, nothing consumed";
  EXPECT_EQ(At(2, 3)->TileType(), T::PinkHeart);
}

TEST_F(MatchThreeBoardTest, TwoTileReleaseConsumesNothingAndDeselectsBoth) {
  Build({"112",  //
         "333",
         "444"});
  // Sounds from building the board are dropped, so that the list below can be compared as a whole
  // and in order.
  audio_->played.clear();
  Drag({{0, 2}, {1, 2}});
  Release();
  EXPECT_EQ(board_->gameBoardState, GameBoardState::Ready);
  EXPECT_NE(At(0, 2), nullptr);
  EXPECT_NE(At(1, 2), nullptr);
  EXPECT_FALSE(At(0, 2)->Highlighted());
  EXPECT_FALSE(At(1, 2)->Highlighted());
  EXPECT_EQ(audio_->played, (std::vector<std::string>{"PlayTileSelected", "PlayTileSelected", "PlayTileDeselected",
                                                      "PlayTileDeselected"}));
}

TEST_F(MatchThreeBoardTest, SpikesNeedTwoChainsAndSludgeOne) {
  Build({"2222",  //
         "2222",
         "5445",
         "1114"});
  At(3, 0)->SetTileModifier(TileModifierType::Spikes);
  // The tile is held by pointer, because once freed it can fall into the gap the chain leaves
  // under it and would no longer be at (2, 1).
  BoardTile* sludged = At(2, 1);
  sludged->SetTileModifier(TileModifierType::Sludge);
  // The last tile (2, 0) lies beside the spikes and right below the sludge, so this one chain hits
  // both covers. The covered tile at (3, 0) is not part of it.
  Drag({{0, 0}, {1, 0}, {2, 0}});
  ReleaseAndSettle();
  EXPECT_EQ(At(3, 0)->TileModifier(), TileModifierType::Spikes) << "one hit counted, spikes stay";
  EXPECT_EQ(At(3, 0)->hitCount(), 1);
  EXPECT_EQ(At(3, 0)->TileType(), T::BlueWaterDroplet) << "a covered tile does not fall";
  EXPECT_EQ(sludged->TileModifier(), TileModifierType::None) << "sludge goes with one chain";
  // A second chain beside the spikes frees them.
  for (int c = 0; c < 3; ++c) At(c, 0)->SetTileType(T::GreenLeaf);
  // The refill may have put any kinds into these three cells, so the loop above gave them one
  // kind; without it there might be no chain to draw. This is the second hit on the spikes.
  Drag({{0, 0}, {1, 0}, {2, 0}});
  ReleaseAndSettle();
  EXPECT_EQ(At(3, 0)->TileModifier(), TileModifierType::None);
}

TEST_F(MatchThreeBoardTest, BoomseedBlastConsumesItsCellsAndSetsOffABoomseedInIt) {
  Build({"22222",  //
         "22222",
         "22S22",
         "22223",
         "55S33"});
  // The references follow the tiles, not the cells, and read null once their tile is destroyed.
  // Refilled cells hold new tiles, so looking at the board would not tell which old ones survived.
  std::vector<Engine::Ref<BoardTile>> before;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) before.emplace_back(At(c, r));
  audio_->played.clear();
  // The chain's last tile (3, 0) hits the boomseed at (2, 0).
  Drag({{4, 1}, {4, 0}, {3, 0}});
  Release();
  // Thirty frames let the first blast set off the second boomseed and both finish consuming.
  for (int i = 0; i < 30; ++i) t.Frames(1);
  EXPECT_EQ(std::count(audio_->played.begin(), audio_->played.end(), "PlayTileBoomseedExplode"), 15)
      << "the first blast's 7 tiles (its seed, (0..3, 0..1) but the chain's, (0, 0) and the seed at (2, 2)), "
         "then the second blast's 8";
  int survivors = 0;
  for (const auto& tile : before) survivors += tile.get() != nullptr;
  // The sum closes: 25 tiles at the start, less 3 of the chain and 15 of the two blasts, leaves 7.
  EXPECT_EQ(survivors, 7) << "(0, 1), (0, 3), (0, 4), (1, 4), (3, 4), (4, 3) and (4, 4) are left";
}

TEST_F(MatchThreeBoardTest, TilesSlideDiagonallyDownLeftFirstUnderBlockers) {
  struct Case {
    std::vector<std::string> lines;
    T slid;
  };
  // The centre starts empty with a blocker right above it, so nothing can drop straight in. In
  // each case one upper corner is a blocker too, which leaves a single tile able to slide.
  for (const Case& c : std::vector<Case>{{{"BB4", "1x1", "222"}, T::BlueWaterDroplet},  // down-left from (2, 2)
                                         {{"3BB", "1x1", "222"}, T::YellowLightning}}) {  // down-right from (0, 2)
    board_->CleanUp();
    Build(c.lines);
    ASSERT_NE(At(1, 1), nullptr) << "the cell under the blocker is filled from the side";
    EXPECT_EQ(At(1, 1)->TileType(), c.slid);
  }
}

TEST_F(MatchThreeBoardTest, MatchSearchNeedsThreeOfExactlyOneKind) {
  struct Case {
    std::vector<std::string> lines;
    bool match;
    const char* why;
  };
  // In the first case the link lies between two reds in the middle row. A drawn chain could pass
  // through it, but the search does not count that as a match.
  const std::vector<Case> cases = {
      {{"123", "1L1", "234"}, false, "a link is no joiner"},
      {{"123", "312", "231"}, true, "a diagonal of three reds"},
      {{"1B1", "B1B", "234"}, true, "diagonals around blockers"},
      {{"LL2", "L34", "245"}, true, "links match links"},
      {{"HH3", "H45", "534"}, true, "hearts match hearts"},
      {{"121", "343", "525"}, false, "pairs only"},
  };
  board_->gridSize = 3;
  for (const Case& c : cases) {
    board_->CleanUp();
    // Without settling, the search sees exactly the nine given tiles; a refill or a shuffle could
    // otherwise add a match or take one away.
    Build(c.lines, false);
    EXPECT_EQ(board_->BoardHasMatch(), c.match) << c.why;
  }
  board_->CleanUp();
  Build({"123", "1L1", "234"}, false);
  // The link becomes the red that completes the middle row. The cover then takes it out of the
  // search, and removing the cover brings the match back, so only the cover makes the difference.
  At(1, 1)->SetTileType(T::RedMushroom);
  At(1, 1)->SetTileModifier(TileModifierType::Sludge);
  EXPECT_FALSE(board_->BoardHasMatch()) << "a covered tile takes no part";
  At(1, 1)->SetTileModifier(TileModifierType::None);
  ASSERT_TRUE(board_->BoardHasMatch());
  // A cell is stored as column + row × 3, so the middle row reads 3, 4, 5.
  const MatchPath& path = board_->lastMatchPath();
  ASSERT_EQ(path.length, 3);
  // From (0, 1), the first start row by row: right to (1, 1), then right again to (2, 1).
  EXPECT_EQ(path.cells[0], 0 + 1 * 3);
  EXPECT_EQ(path.cells[1], 1 + 1 * 3);
  EXPECT_EQ(path.cells[2], 2 + 1 * 3);
}

TEST_F(MatchThreeBoardTest, ShuffleWithoutThreeOfAKindMakesThreeRedMushrooms) {
  // Kinds 1 to 4 appear twice and 5 once, so no kind can give three tiles and the shuffle has to
  // change one.
  Build({"123", "452", "314"}, false);
  board_->ShuffleBoard();
  EXPECT_EQ(t.log().Count("Match3: Error shuffling board, no type has enough for match"), 1u);
  EXPECT_EQ(board_->gameBoardState, GameBoardState::ShuffleTiles);
  int reds = 0;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) reds += At(c, r)->TileType() == T::RedMushroom;
  EXPECT_EQ(reds, 3) << "the two reds sorted first and the first green";
  // The shuffle gets a far higher limit than Settle, and the loop still ends if the board does not
  // become ready.
  for (int i = 0; i < 3000 && board_->gameBoardState != GameBoardState::Ready; ++i) t.Frames(1);
  EXPECT_EQ(board_->gameBoardState, GameBoardState::Ready);
  EXPECT_TRUE(board_->BoardHasMatch());
}

TEST_F(MatchThreeBoardTest, BoardAttackCoversOneFreeTile) {
  Build({"B11", "BB1", "BBB"}, false);
  // Three cells are no blockers: (1, 2), (2, 2) and (2, 1). The spikes on (2, 2) leave two that an
  // attack may choose.
  At(2, 2)->SetTileModifier(TileModifierType::Spikes);
  board_->OnBoardAttack(TileModifierType::Sludge);
  int sludged = 0;
  for (auto [c, r] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}) sludged += At(c, r)->TileModifier() == TileModifierType::Sludge;
  EXPECT_EQ(sludged, 1) << "one of the two free tiles; blockers and covered tiles are not chosen";
  // This call covers the second free tile and the next finds none. The spikes must still be there
  // at the end, since an attack does not replace a cover.
  board_->OnBoardAttack(TileModifierType::Sludge);
  board_->OnBoardAttack(TileModifierType::Sludge);  // nothing left to cover: nothing happens
  EXPECT_EQ(At(2, 2)->TileModifier(), TileModifierType::Spikes);
}

}  // namespace
}  // namespace MiniGames::Match3
