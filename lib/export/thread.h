// The export on a second thread: while the reader reads game n+1, game n is
// written.  The run keeps two sets of game records; the reader fills one,
// hands the whole game over through a slot for one game, and takes the other
// set for the next game once its earlier game has been written.
//
// Everything the export reads of the reader's state is taken into the set's
// ExportGameInputDef before the hand-over, and the export state of the
// engine (tExport) belongs to the writing thread from ExportThreadStart to
// ExportThreadStop, so the two threads never change a byte the other reads.
// The reader still reports every game's end itself, right after reading it,
// as in a run on one thread: the export of a faultless game cannot fail on
// its own (a card the replay cannot place is still written, and a failed
// write is the run's, read at its end), so the game-end needs no answer
// from the writer.  The notices of a game ("Export: Card not in hand") are
// found on the reader's thread by replaying its play before the hand-over,
// so they are told on the caller's thread and at the place they always were.
#ifndef CARDLINT_EXPORT_THREAD_H
#define CARDLINT_EXPORT_THREAD_H

struct PbnEngineDef;
struct ExportThreadDef;

// Starts the writing thread of a run whose export file and header lines are
// set up, with the engine's game records as the first set.  nullptr when
// the memory of the second set or the thread cannot be had: the run then
// writes on its own thread.
[[nodiscard]] ExportThreadDef *ExportThreadStart(PbnEngineDef *ptEngine);
// Before a game is read: waits until the set the reader takes next has been
// written, releases its game's buffers and makes it the engine's records.
void ExportThreadClaim(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);
// Hands the faultless game just read in the engine's records over to be
// written, after telling its notices; the set's buffers are released when
// the set is claimed again or the thread stops.
void ExportThreadHand(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);
// Waits until every game handed over has been written, ends the thread,
// releases the second set and gives the engine back its first set and its
// export state.
void ExportThreadStop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);

#endif
