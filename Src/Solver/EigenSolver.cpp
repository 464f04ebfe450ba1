/*
 * Keeps the recorder by reference, so it must outlive the solver.
 */
#include "Solver/EigenSolver.h"

EigenSolver::EigenSolver(Recorder& tmpRecorder) : recorder(tmpRecorder) {}

EigenSolver::~EigenSolver() = default;
