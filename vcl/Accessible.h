// SPDX-License-Identifier: MIT
// How the forms read to a screen reader (internal): the role each window has.
#pragma once

class QWidget;

namespace vcl {

// Makes `window` read as a form: the application's main form as a frame, every other
// form as a dialog. Qt would give a plain top-level widget the role of a filler.
void ReadAsForm(QWidget* window);

} // namespace vcl
