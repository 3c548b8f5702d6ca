// The export on a second thread: while the reader reads the next games, the
// games before them are written.  The run keeps two batches of game records
// (a few games each, every game in records of its own); the reader fills one
// batch game by game, hands the whole batch over through a slot that holds
// one, and takes the other batch once its earlier games have been written.
// A hand-over per game would wake the writer for every game, which on a
// machine whose cores are busy costs more than the writing.
//
// Everything the export reads of the reader's state is taken into the set's
// ExportGameInputDef before the hand-over, and the export state of the
// engine (tExport) belongs to the writing thread from ExportThreadStart to
// ExportThreadStop, so the two threads never change a byte the other reads.
// The reader still reports every game's end itself, right after reading it,
// as in a run on one thread: the export of a faultless game cannot fail on
// its own (a card the replay cannot place is still written, and a failed
// write or a value too long for a line is the run's error, read at its
// end), so the game-end needs no answer from the writer.  The notices of a
// game ("Export: Card not in hand") are found on the reader's thread by
// replaying its play before the hand-over, so they are told on the caller's
// thread and at the place they always were.
#ifndef CARDLINT_EXPORT_THREAD_H
#define CARDLINT_EXPORT_THREAD_H

struct PbnEngineDef;
struct ExportThreadDef;

// Starts the writing thread of a run whose export file and header lines are
// set up, with the engine's game records as the first set.  nullptr when
// the memory of the second set or the thread cannot be had: the run then
// writes on its own thread.
[[nodiscard]] ExportThreadDef *ExportThreadStart(PbnEngineDef *ptEngine);
// Before a game is read: waits, at the start of a batch, until the batch's
// earlier games have been written, releases the buffers of the game the
// records held and makes them the engine's records.
void ExportThreadClaim(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);
// Hands the faultless game just read in the engine's records over to be
// written (with its batch), after telling its notices; the game's buffers
// are released when its records are claimed again or the thread stops.
void ExportThreadHand(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);
// Waits until every game handed over has been written, ends the thread,
// releases the second set and gives the engine back its first set and its
// export state.
void ExportThreadStop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread);

#endif
