// `PuzzleTester`: what the support mode does in a mini-game: its game's model, read, and the
// game solved at once (at the normal or the highest sub-mastery), or its particles started for a
// look at them (the jigsaw's).
#pragma once

namespace qm {

class PuzzleGame;

class PuzzleTester {
 public:
  virtual ~PuzzleTester() = default;

  virtual const PuzzleGame& Game() const = 0;
  virtual void SupportInstantSolve() = 0;
  virtual void SupportInstantSolveWithMaxSubMastering() = 0;
  // Every particle effect of the game at once; a game without such effects does nothing.
  virtual void StartAllParticlesDebug() {}
};

}  // namespace qm
