/*
 * Base of the linear solvers: keeps the recorder that derived solvers report through.
 */
#include "Solver/LinearEQSolver.h"

LinearEQSolver::LinearEQSolver(Recorder& tmpRecorder) : recorder(tmpRecorder) {}

LinearEQSolver::~LinearEQSolver() = default;
