// Headers nearly every window and view test includes, compiled once per test program.
#include "support/TestPrecompiled.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolButton>
