#pragma once

class DialogFactory;

// Registers every dialog that exists with the factory (the program's one factory by default). A
// new dialog is one class in this folder and one line in RegisterDialogs.
void RegisterDialogs(DialogFactory& factory);
void RegisterDialogs();
