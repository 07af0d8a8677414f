// What the scene result dialogs need of the hidden-object scene they end: the visit's location,
// its found-items list (kept and saved by the scene), its pieces, counts and clocks, and its combo
// chain. The scene implements it; the dialogs find it on their screen with dynamic_cast.
#pragma once

#include <string>

#include "core/value.h"

namespace qm {

class AddTimeEffectContainer;

class ResultScene {
 public:
  virtual ~ResultScene() = default;

  virtual std::string ResultLocationId() const = 0;
  // The visit's found-items list; nil until the first opening of a success draws it.
  virtual Value FoundItems() const = 0;
  virtual void SetFoundItems(Value items) = 0;
  // The visit's cat and stamp pieces, as the profile's piece records take them.
  virtual Value CatPieces() const = 0;
  virtual Value StampPieces() const = 0;
  // The listed items found in the visit's sequence; the listed and the collected items.
  virtual int FoundSequenceItems() const = 0;
  virtual int NumberOfSearchItems() const = 0;
  virtual int NumberOfCollectedItems() const = 0;
  // Seconds of search time left.
  virtual double SearchTime() const = 0;
  virtual void SetSearchTime(double seconds) = 0;
  virtual void StopGameQuantumTimer() = 0;
  virtual double GameQuantumElapsedTime() = 0;
  virtual void StopSceneClock() = 0;
  // The scene layer takes input (or not).
  virtual void EnableScene(bool on) = 0;
  // Ends the running bonuses and opens the result dialog as time up, or as a confirmed leave.
  virtual void ProcessFailed() = 0;
  virtual void ProcessManuallyFailed() = 0;

  // Bought time after the clock ran out: the clock armed again for a second and paused, the alarm
  // stopped, the ice and the combo timer paused, the timer shown and the stored search time made
  // the current one in place of the time-up mark.
  virtual void ResumeAfterTimeRanOut() = 0;
  // The timer panel shows the search time.
  virtual void RefreshTimer() = 0;
  // The scene's bought-time flight (made on first need).
  virtual AddTimeEffectContainer* TimeEffect() = 0;

  // ---- the combo chain
  // The visit's score back to 0, in the scene and in the save.
  virtual void ResetComboValue() = 0;
  // The combo level and time left back to 0, the fuse stopped at once.
  virtual void ResetComboSystem() = 0;
  // The score panel shows the score at once.
  virtual void ShowComboValueInstant() = 0;
  // The score panel out of sight: the result's own copy stands in its place and pays it out.
  virtual void HideComboPointsPanel() = 0;
  virtual void PauseComboTimer(bool paused) = 0;
};

}  // namespace qm
