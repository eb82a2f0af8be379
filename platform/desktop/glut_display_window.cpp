// freeglut's part of the window system for the display-mode steering.
#include "platform/desktop/glut_display_window.h"

#include <GL/freeglut.h>

namespace rt::desktop {

WindowSize GlutDisplayWindow::Screen() {
  return {glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
}

void GlutDisplayWindow::Resize(int width, int height) { glutReshapeWindow(width, height); }

void GlutDisplayWindow::Move(int x, int y) { glutPositionWindow(x, y); }

}  // namespace rt::desktop
