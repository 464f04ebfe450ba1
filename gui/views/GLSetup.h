#pragma once

// OpenGL set-up of the program, shared by every GL window.
//
// PrepareOpenGL runs before the application object exists: it asks for a compatibility-profile
// context (OpenGL 2.1, 24 depth bits, double buffered) as the default of every GL widget, which
// the fixed-function drawing of the views needs. StartGlut runs once after the application object
// exists: on a platform with a display it initialises freeglut (whose solid and wire cubes the
// views draw; freeglut ends the process when it finds no display, so it is not started on the
// offscreen platform). OpenGLAvailable tells the views whether to draw at all: on a platform
// without OpenGL (offscreen, minimal) they are plain widgets that draw nothing.
void PrepareOpenGL();
void StartGlut(int& argc, char** argv);
bool OpenGLAvailable();
