# Read by CTest after the unit tests are listed: the longest of them, with their seconds on a
# two-core machine as their cost. CTest starts the costliest tests first, but in a fresh tree it
# has no times of earlier runs and would start these in their place in the list, near the end.
# (A name that a tree does not have is passed over.)
set_tests_properties(
  "unit_wavescript.SeededRunTest.ABotPlaysEveryWaveToTheEndOfTheRunAndTheSameSeedReplaysIt"
  PROPERTIES COST 50)
set_tests_properties(
  "bot.GameBotTest.GoesThroughTheMenusAndTheFirstSystemAndAfterAGameOverContinuesAtTheNextSystem"
  "bot.GameBotTest.TwoPlayersClearAnAsteroidShowerAndASeedReplaysARun"
  "unit_wavescript.SeededRunTest.APlayerWhoNeverShootsLosesEveryLifeAndTheRunEndsInGameOver"
  PROPERTIES COST 40)
