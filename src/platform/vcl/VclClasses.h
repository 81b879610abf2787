#pragma once
// Registration of the headless control classes in the class registry, so that controls and
// frames can be created by class name.

namespace escrita {

// Registers TEdit, TMaskEdit, TComboBox, TCheckBox, TLabel, TPanel, TButton, TFrame and TForm
// (a form created by name runs FormCreate at once). Calling it again does no harm.
void RegisterVclClasses();

}  // namespace escrita
